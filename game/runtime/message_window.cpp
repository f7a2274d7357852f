/*
 * Keeps the message window, its text, the name plate and the auto mode mark in step on the stage.
 * Within a change, the earlier layers are passed kLater and the last call or a viewport flush
 * brings the group out together. HideMessageWindow notes what is visible, hides it through the
 * same two functions that restore it, and blocks in between until the reader acts.
 */
#include <cstring>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"

LOGFONTA CBaseScenario::MessageFont(int height) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = height / 2;
  font.lfCharSet = 128;
  font.lfPitchAndFamily = 1;
  std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
  return font;
}

int CBaseScenario::ShowMessageWindow(int show, int balloon, int recompose, int mark, int flush) {
  Stage& stage = GetStage();
  VRN::CLayerControl& plain = stage.messageWindow[Stage::kPlainWindow];
  VRN::CLayerControl& bubble = stage.messageWindow[Stage::kBalloonWindow];
  VRN::CLayerControlText& text = stage.texts[Stage::kMessageText];
  // The mark needs both a shown window and auto mode, so hiding the window takes it along.
  stage.messageWindow[Stage::kAutoMark].Show(show && GetGameState().autoMode, recompose, mark, VRN::kLater);
  if (!show) {
    plain.Show(VRN::kHidden, recompose, mark, VRN::kLater);
    bubble.Show(VRN::kHidden, recompose, mark, VRN::kLater);
    text.Show(VRN::kHidden, recompose, mark, flush);
    return 1;
  }
  if (!balloon) {
    // Text is shown again only when the plain window was down; coming from the balloon, text and
    // plain window are both shown before the balloon goes.
    const bool shown = !plain.IsVisible();
    if (shown) {
      text.Show(VRN::kShown, recompose, mark, VRN::kLater);
      plain.Show(VRN::kShown, recompose, mark, VRN::kLater);
    }
    bubble.Show(VRN::kHidden, recompose, mark, VRN::kLater);
    // The hide may have had nothing to do: the flush comes in any case.
    if (shown || flush) stage.viewport.Flush(mark, 1);
    return 1;
  }
  // With the balloon already up only the plain window is hidden, and that call carries the
  // caller's flush. Otherwise the balloon's own show goes out with kNow, whatever `flush` says.
  if (bubble.IsVisible()) {
    plain.Show(VRN::kHidden, recompose, mark, flush);
    return 1;
  }
  text.Show(VRN::kShown, recompose, mark, VRN::kLater);
  plain.Show(VRN::kHidden, recompose, mark, VRN::kLater);
  bubble.Show(VRN::kShown, recompose, mark, VRN::kNow);
  return 1;
}

int CBaseScenario::ShowNamePlate(const char* name, int recompose, int mark, int flush) {
  Stage& stage = GetStage();
  VRN::CLayerControlText& text = stage.texts[Stage::kNameText];
  stage.messageWindow[Stage::kNamePlate].Show(VRN::kShown, recompose, mark, VRN::kLater);
  text.Show(VRN::kShown, recompose, mark, VRN::kLater);
  // The old name is cleared, and delay and font are set, before DrawText; a null name leaves the
  // plate empty.
  text.ClearText(mark, 0);
  text.charDelay = 0;
  text.SetFont(MessageFont(24));
  text.DrawText(name ? name : "", mark, flush);
  return 1;
}

int CBaseScenario::SetNamePlateVisible(int show, int recompose, int mark, int flush) {
  Stage& stage = GetStage();
  stage.messageWindow[Stage::kNamePlate].Show(show, recompose, mark, 0);
  stage.texts[Stage::kNameText].Show(show, recompose, mark, flush);
  return 1;
}

void CBaseScenario::SetAutoMode(bool on) {
  GameState& state = GetGameState();
  // Auto and skip mode exclude each other, so skip mode ends even if auto mode was already on.
  if (on && state.skipMode) EndSkipMode();
  if (state.autoMode == on) return;
  state.autoMode = on;
  Stage& stage = GetStage();
  const bool window =
      stage.messageWindow[Stage::kPlainWindow].IsVisible() || stage.messageWindow[Stage::kBalloonWindow].IsVisible();
  stage.messageWindow[Stage::kAutoMark].Show(on && window, VRN::kNow);
}

void CBaseScenario::HideMessageWindow() {
  Stage& stage = GetStage();
  // Recorded before anything is hidden. If neither window was up, `shown` is 0 and the last
  // ShowMessageWindow call keeps both hidden.
  const int balloon = stage.messageWindow[Stage::kBalloonWindow].IsVisible();
  const int shown = balloon || stage.messageWindow[Stage::kPlainWindow].IsVisible();
  const int plate = stage.messageWindow[Stage::kNamePlate].IsVisible();
  SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
  ShowMessageWindow(VRN::kHidden, 0, VRN::kNow, VRN::kNow, VRN::kNow);
  VRN::CWindowHandlerUserInputPoller& poller = stage.inputPoller;
  CReaderKeys& keys = stage.readerKeys;
  // A press still pending from before the hide would end the loop at once, so both keys are
  // emptied first.
  keys.Take(CReaderKeys::kHideWindow);
  keys.Take(CReaderKeys::kMiddleButton);
  while (!poller.WaitCancel(0, 1) && !poller.WaitConfirm(0, 1) && !keys.Take(CReaderKeys::kHideWindow) &&
         !keys.Take(CReaderKeys::kMiddleButton))
    if (Wait(kWaitSlice)) break;
  ShowMessageWindow(shown, balloon, VRN::kNow, VRN::kNow, VRN::kNow);
  SetNamePlateVisible(plate, VRN::kNow, VRN::kNow, VRN::kNow);
}
