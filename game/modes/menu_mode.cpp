/*
 * Runs the menu over the story for a single choice. SetUp builds the buttons, Body polls until one
 * is clicked or a cancel input comes, and RunEntry carries out the choice, after which Body
 * returns and the menu is over. Screens opened from here are nested with this menu as their
 * opener.
 */
#include "game/modes/menu_mode.h"

#include "game/modes/history_mode.h"
#include "game/modes/save_load_mode.h"
#include "game/modes/screen.h"
#include "game/modes/system_mode.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"

namespace {

// Indexed by CMenuMode::Entry, so the order here must follow that enum.
constexpr const char* kEntryLayers[] = {"セーブ", "ロード", "スキップ", "消去", "システム", "履歴", "オート", "終了"};
constexpr StateMasks kEntryMasks{1, 2, 2, 4, 0};

}  // namespace

void RunInGameMenu(CBaseScenario& opener) {
  CMenuMode menu(&opener);
  menu.Start(0, false, true);
}

void CMenuMode::SetUp() {
  DiscardScreenInput();
  if (menu_.GetPartLayerCount() > 0) return;
  const ScreenPicture picture("MENU", "SYSTEM");
  if (picture) menu_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
  for (int i = 0; i < kEntries; ++i) MakeScreenButton(buttons_[i], menu_, picture, kEntryLayers[i], kEntryMasks);
  // In this run mode save, load and skip are disabled and no entry starts hot; otherwise the
  // highlight begins on save.
  if (GetGameState().runMode == RunMode::DoNotRun) {
    for (int i : {kSave, kLoad, kSkip}) buttons_[i].Disable();
  } else {
    buttons_[kSave].SetHot(VRN::kOn, VRN::kLater, VRN::kLater, VRN::kLater);
  }
  menu_.Show(VRN::kHidden, VRN::kNow);
  GetStage().viewport.AddLayer(&menu_);
}

int CMenuMode::Body() {
  menu_.Show(VRN::kShown, VRN::kNow);
  if (Wait(kWaitSlice)) return 0;
  while (!TakeCancel()) {
    const int hot = FirstHot(buttons_);
    if (const int target = MoveHot(TakeNavigation(), hot, kEntries); target != hot) SetOnlyHot(buttons_, target);
    if (const int entry = FirstClicked(buttons_); entry >= 0) {
      RunEntry(entry);
      return 0;
    }
    if (Wait(kWaitSlice)) return 0;
  }
  return 0;
}

void CMenuMode::RunEntry(int entry) {
  if (entry == kEnd) {
    menu_.Disable();
    // Ending does not go through the Finish below: the menu is disabled but not hidden here.
    Exit(nullptr, 0);
  }
  // The menu leaves the stage before the choice runs, so the opened screen or the story is not
  // covered by it.
  Finish();
  switch (entry) {
    case kSave:
      OpenSaveLoad(1);
      break;
    case kLoad:
      OpenSaveLoad(0);
      break;
    case kSkip:
      StartSkipMode();
      break;
    case kHideWindow:
      HideMessageWindow();
      break;
    case kHistory:
      RunMessageHistory(*this);
      break;
    case kAutoMode:
      SetAutoMode(!GetGameState().autoMode);
      break;
    case kSettings: {
      CSystemMode settings(this);
      RunScreen(*this, settings);
      break;
    }
  }
}

void CMenuMode::OpenSaveLoad(int saveFlag) {
  CSaveLoadMode screen(this);
  screen.saveFlag = saveFlag;
  RunScreen(*this, screen);
}

void CMenuMode::Finish() {
  menu_.Show(VRN::kHidden, VRN::kNow);
  menu_.DetachLayer();
  menu_.Clear();
  for (VRN::CLayerControlButton& button : buttons_) RemoveScreenButton(button);
  DiscardScreenInput();
}
