#include <string>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/shell/stage.h"

namespace {

using VRN::CLayerControlButton;

int HotButton() {
  for (int i = 0; i < Stage::kChoiceButtons; ++i)
    if (GetStage().choices[i].GetState() & CLayerControlButton::kHot) return i;
  return -1;
}

// Up ignores whether the button above is enabled; Down only moves to an enabled one.
int NavigationTarget(int key, int hot) {
  if (key == VK_UP || key == VK_NUMPAD8) return hot <= 0 ? 0 : hot - 1;
  if (key != VK_DOWN && key != VK_NUMPAD2) return hot;
  if (hot < 0) return 0;
  if (hot < Stage::kChoiceButtons - 1 && GetStage().choices[hot + 1].IsEnabled()) return hot + 1;
  return hot;
}

}  // namespace

int CBaseScenario::Choose(const char* answer0, const char* answer1, const char* answer2) {
  if (GetGameState().skipMode) EndSkipMode();
  const char* const answers[] = {answer0 ? answer0 : "", answer1 ? answer1 : "", answer2 ? answer2 : ""};
  // An empty answer keeps its line with a blank, so that every answer stays
  // under its button: line breaking removes empty lines.
  std::string lines;
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    if (i) lines += '\n';
    lines += answers[i][0] ? answers[i] : " ";
  }
  ShowMessage(lines.c_str(), 0, -1, 0, 24);
  ShowNamePlate("  選択肢  ", 1, 1, 1);
  WaitForPlayer(0);
  Stage& stage = GetStage();
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    CLayerControlButton& button = stage.choices[i];
    // A click the button took after the last choice had its answer (the second
    // of a quick double click) must not answer this one.
    button.WaitClick(0);
    if (answers[i][0]) {
      button.Show(1, 1, 1, 1);
      button.Enable();
      button.SetState(0, 1, 1, 1);
    } else {
      button.Show(0, 1, 1, 1);
      button.Disable();
    }
  }
  VRN::CWindowHandlerUserInputPoller& poller = stage.inputPoller;
  int answer = -1;
  while (answer < 0) {
    if (Wait(VRN::CScenario::kWaitSlice)) Exit(0);
    const int hot = HotButton();
    const int target = NavigationTarget(poller.WaitNavigation(0, 1), hot);
    if (target != hot)
      for (int k = 0; k < Stage::kChoiceButtons; ++k) stage.choices[k].SetHot(k == target, 1, 1, 1);
    for (int i = 0; i < Stage::kChoiceButtons && answer < 0; ++i)
      if (stage.choices[i].WaitClick(0)) answer = i;
    if (answer < 0 && poller.WaitCancel(0, 1)) OpenMenu();
  }
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    stage.choices[i].Disable();
    stage.choices[i].Show(0, 1, 1, i == Stage::kChoiceButtons - 1);
  }
  stage.texts[Stage::kMessageText].ClearText(1, 1);
  return answer;
}
