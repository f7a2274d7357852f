/*
 * Lists the save slots in two pages and either saves to or loads from the one clicked, as saveFlag
 * decides. SetUp builds the controls and fills the first page, and Body adds the screen to the
 * viewport and polls. SelectPage changes the background and page buttons while ShowSlotLabels
 * reads the slots again, so the two are called together on a page change. A save stays on the
 * screen; a successful load leaves it by an exception.
 */
#include "game/modes/save_load_mode.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "game/modes/screen.h"
#include "game/runtime/configuration.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_save.h"

namespace {

constexpr const char* kPageLayers[] = {"ページ１", "ページ２"};
constexpr const char* kBarLayers[] = {"バー１", "バー２", "バー３", "バー４", "バー５"};
constexpr const char* kLabelLayers[] = {"文字１", "文字２", "文字３", "文字４", "文字５"};
constexpr StateMasks kBarMasks{1, 2, 2, 2, 0};
constexpr StateMasks kBackMasks{1, 2, 2, 4, 0};
// The save screen's two page backgrounds follow the load screen's.
constexpr int kSaveBackground = 2;
constexpr int kLoadBackground = 0;
constexpr int kLabelLeft = 24;

// The stamp is a 64-bit UTC file time, split into its low and high halves and then turned into
// local time.
SYSTEMTIME LocalTime(ULONGLONG stamp) {
  const FILETIME utc{static_cast<DWORD>(stamp), static_cast<DWORD>(stamp >> 32)};
  FILETIME local{};
  SYSTEMTIME time{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &time);
  return time;
}

}  // namespace

void CSaveLoadMode::FormatSlotLabel(char (&out)[128], int slot) {
  // The whole slot is read just to make its label, and the story state is kept on the heap rather
  // than the stack.
  const auto block = std::make_unique<StoryState>();
  ULONGLONG written = 0;
  ReadSlot(*block, slot, &written);
  const SYSTEMTIME time = LocalTime(written);
  const std::string_view label = SavedText(block->sceneLabel);
  const unsigned shown = static_cast<unsigned>(slot + 1);  // the player counts slots from 1
  // An empty scene label marks the slot as unused, and its date is not shown.
  if (label.empty()) {
    std::snprintf(out, sizeof out, "%02u:　　　　未使用　　　　　　　", shown);
  } else if (GetConfiguration().GetNumber("DEBUG", "SAVELOAD")) {
    // The label is printed with an explicit length, because a string view need not end in a zero
    // byte.
    std::snprintf(out, sizeof out, "%02u:%2u月%2u日%02u時%02u分 %.*s:%u", shown, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, static_cast<int>(label.size()), label.data(), block->statement);
  } else {
    std::snprintf(out, sizeof out, "%02u:%2u月%2u日%02u時%02u分", shown, time.wMonth, time.wDay, time.wHour,
                  time.wMinute);
  }
}

void CSaveLoadMode::SetUp() {
  DiscardScreenInput();
  if (screen_.GetPartLayerCount() > 0) return;
  MakeControls();
  screen_.ChangeFlags(VRN::CLayerControl::kComposes, 0);
  // The controls came while the picture did not compose: it draws them into its own image.
  screen_.Recompose(nullptr, 1, 0);
  SelectPage(0);
  ShowSlotLabels(0);
}

void CSaveLoadMode::MakeControls() {
  const ScreenPicture picture("SAVELOAD", "SYSTEM");
  if (!picture) return;
  // Loads two backgrounds, one for each page, starting at the pair for saving or loading. They
  // become part layers 0 and 1, which SelectPage shows by page number.
  screen_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), saveFlag ? kSaveBackground : kLoadBackground, 2);
  // Nothing is drawn until every control is in place.
  screen_.ChangeFlags(0, VRN::CLayerControl::kComposes);
  for (int i = 0; i < kPages; ++i)
    if (MakeScreenButton(pageButtons_[i], screen_, picture, kPageLayers[i], kBarMasks)) pageButtons_[i].SetGroup(1);
  for (int k = 0; k < kSlotsPerPage; ++k)
    if (MakeScreenButton(bars_[k], screen_, picture, kBarLayers[k], kBarMasks)) bars_[k].SetGroup(1);
  MakeScreenButton(back_, screen_, picture, "戻る", kBackMasks);
  for (int k = 0; k < kSlotsPerPage; ++k) {
    VRN::CLayerControlText& label = labels_[k];
    if (!label.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), VRN::PsdSelector(kLabelLayers[k]),
                       VRN::CLayerControlCompositor::kAutomaticCount))
      continue;
    const VRN::CDIBitmap* image = label.GetImage();
    // Centres the line in its layer: an image 40 high with a line of 24 starts at 8.
    label.SetOrigin(kLabelLeft, (image->GetHeight() - label.GetLineHeight()) / 2);
    PlaceOnScreen(label, screen_);
    label.Show(VRN::kShown, VRN::kLater);
    screen_.AddLayer(&label);
  }
  if (titleFrame_.LoadLayer(picture.psd, static_cast<std::size_t>(picture.size),
                            VRN::PsdSelector(saveFlag ? "飾り枠セーブ" : "飾り枠ロード"))) {
    PlaceOnScreen(titleFrame_, screen_);
    titleFrame_.Show(VRN::kShown, VRN::kLater);
    screen_.AddLayer(&titleFrame_);
  }
}

void CSaveLoadMode::SelectPage(int page) {
  page_ = page;
  screen_.Disable();
  // Composing stays off while backgrounds and buttons change, so the picture is redrawn once at
  // the end and not for each step.
  screen_.ChangeFlags(0, VRN::CLayerControl::kComposes);
  for (int i = 0; i < kPages; ++i) {
    if (VRN::CLayerControl* background = screen_.GetPartLayer(i)) background->Show(i == page, VRN::kLater);
    VRN::CLayerControlButton& button = pageButtons_[i];
    // The button of the page in view is disabled, and both lose their highlight and any click
    // still pending.
    if (i == page)
      button.Disable();
    else
      button.Enable();
    button.SetHot(VRN::kOff, VRN::kLater, VRN::kLater, VRN::kLater);
    button.SetChecked(VRN::kOff, VRN::kLater, VRN::kLater, VRN::kLater);
    button.SetPressed(VRN::kOff, VRN::kLater, VRN::kLater, VRN::kLater);
    button.WaitClick(0);
  }
  screen_.ChangeFlags(VRN::CLayerControl::kComposes, 0);
  screen_.Recompose(nullptr, 1, 1);
  screen_.Enable();
}

void CSaveLoadMode::ShowSlotLabels(int page) {
  for (int k = 0; k < kSlotsPerPage; ++k) {
    // Each label reads a slot, so a stop request is looked for before every one.
    if (Wait(0)) Exit(0);
    char text[128];
    // Slots are numbered through the pages: with five to a page, the third bar of page 1 is slot
    // 7, which the player sees as 08.
    FormatSlotLabel(text, kSlotsPerPage * page + k);
    labels_[k].ClearText(1, 0);
    labels_[k].DrawText(text, 1, 1);
  }
}

int CSaveLoadMode::Body() {
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  viewport.AddLayer(&screen_);
  screen_.Show(VRN::kShown, VRN::kNow);
  if (Wait(kWaitSlice)) return 0;
  while (!TakeCancel()) {
    if (back_.WaitClick(0)) return 0;
    const int key = TakeNavigation();
    const int hot = FirstHot(bars_);
    if (const int target = MoveHot(key, hot, kSlotsPerPage); target != hot) SetOnlyHot(bars_, target);
    // Works because the pages are 0 and 1: the other one is 1 less the current.
    const int other = 1 - page_;
    if (key == VK_TAB || pageButtons_[other].WaitClick(0)) ChangePage(other);
    if (const int k = FirstClicked(bars_); k >= 0) ChooseSlot(kSlotsPerPage * page_ + k);
    if (Wait(kWaitSlice)) return 0;
  }
  return 0;
}

void CSaveLoadMode::ChangePage(int page) {
  ShowWaitDialog(1, -1);
  SelectPage(page);
  ShowSlotLabels(page);
  ShowWaitDialog(0, -1);
}

void CSaveLoadMode::ChooseSlot(int slot) {
  if (saveFlag) {
    ShowWaitDialog(1, -1);
    SaveStory(slot);
    // The labels are read again so that the slot just written shows its new time.
    ShowSlotLabels(page_);
    ShowWaitDialog(0, -1);
    return;
  }
  // The exception ends this screen and whatever opened it. When LoadStory reports failure, nothing
  // is thrown and the player can choose again.
  if (LoadStory(slot)) throw CScenarioLoadException();
}

void CSaveLoadMode::Finish() {
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  DiscardScreenInput();
}
