#include <cstring>

#include "game/runtime/base_scenario.h"
#include "game/shell/stage.h"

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
  if (!show) {
    plain.Show(0, recompose, mark, 0);
    bubble.Show(0, recompose, mark, 0);
    text.Show(0, recompose, mark, flush);
    return 1;
  }
  if (!balloon) {
    const bool shown = !plain.IsVisible();
    if (shown) {
      text.Show(1, recompose, mark, 0);
      plain.Show(1, recompose, mark, 0);
    }
    bubble.Show(0, recompose, mark, 0);
    // The hide may have had nothing to do: the flush comes in any case.
    if (shown || flush) stage.viewport.Flush(mark, 1);
    return 1;
  }
  if (bubble.IsVisible()) {
    plain.Show(0, recompose, mark, flush);
    return 1;
  }
  text.Show(1, recompose, mark, 0);
  plain.Show(0, recompose, mark, 0);
  bubble.Show(1, recompose, mark, 1);
  return 1;
}

int CBaseScenario::ShowNamePlate(const char* name, int recompose, int mark, int flush) {
  Stage& stage = GetStage();
  VRN::CLayerControlText& text = stage.texts[Stage::kNameText];
  stage.messageWindow[Stage::kNamePlate].Show(1, recompose, mark, 0);
  text.Show(1, recompose, mark, 0);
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
