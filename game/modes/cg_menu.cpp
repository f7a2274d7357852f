/*
 * Shows a screen of four cards and opens the pages of a clicked one, until cancel is taken or a
 * wait asks it to exit. SetUp builds the screen hidden, Body shows it and polls input, and Finish
 * hides and detaches it.
 */
#include "game/modes/cg_menu.h"

#include "game/modes/cg_mode.h"
#include "game/modes/screen.h"
#include "game/runtime/stage.h"

namespace {

constexpr const char* kHeroineLayers[] = {"QUILBE", "PORVIN", "NESSEL", "TAVA"};
constexpr StateMasks kCardMasks{1, 4, 4, 2, 0};

}  // namespace

void CCGMenu::SetUp() {
  DiscardScreenInput();
  // A screen that already has part layers is kept, so a repeated SetUp neither loads it nor
  // attaches it again.
  if (screen_.GetPartLayerCount() > 0) return;
  const ScreenPicture picture("CGMENU", "CGMODE");
  if (picture) screen_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
  for (int j = 0; j < kHeroines; ++j) MakeScreenButton(heroines_[j], screen_, picture, kHeroineLayers[j], kCardMasks);
  screen_.Show(VRN::kHidden, VRN::kLater);
  GetStage().viewport.AddLayer(&screen_);
}

int CCGMenu::Body() {
  screen_.Show(VRN::kShown, VRN::kNow);
  while (!TakeCancel()) {
    const int hot = FirstHot(heroines_);
    if (const int target = MoveHot(TakeNavigation(), hot, kHeroines); target != hot) SetOnlyHot(heroines_, target);
    if (const int heroine = FirstClicked(heroines_); heroine >= 0) OpenPages(heroine);
    if (Wait(kWaitSlice)) Exit(0);
  }
  return 0;
}

void CCGMenu::OpenPages(int heroine) {
  screen_.Disable();
  {
    // The inner block destroys the pages object before the screen is enabled again.
    CCGMode pages(this, heroine, 0);
    pages.Start(0, false, true);
  }
  screen_.Enable();
}

void CCGMenu::Finish() {
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  for (VRN::CLayerControlButton& button : heroines_) RemoveScreenButton(button);
  DiscardScreenInput();
}
