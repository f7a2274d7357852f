#include <string>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/hot_button.h"
#include "game/runtime/message_history.h"
#include "game/runtime/stage.h"

namespace {

using VRN::CLayerControlButton;

int HotButton() {
  for (int i = 0; i < Stage::kChoiceButtons; ++i)
    if (GetStage().choices[i].GetState() & CLayerControlButton::kHot) return i;
  return -1;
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
  ShowNamePlate("  選択肢  ", VRN::kNow, VRN::kNow, VRN::kNow);
  WaitForPlayer(0);
  SetAutoMode(false);
  Stage& stage = GetStage();
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    CLayerControlButton& button = stage.choices[i];
    // A click the button took after the last choice had its answer (the second
    // of a quick double click) must not answer this one.
    button.WaitClick(0);
    if (answers[i][0]) {
      button.Show(VRN::kShown, VRN::kNow);
      button.Enable();
      button.SetState(0, VRN::kNow, VRN::kNow, VRN::kNow);
    } else {
      button.Show(VRN::kHidden, VRN::kNow);
      button.Disable();
    }
  }
  VRN::CWindowHandlerUserInputPoller& poller = stage.inputPoller;
  int answer = -1;
  while (answer < 0) {
    if (Wait(VRN::CScenario::kWaitSlice)) Exit(0);
    const int hot = HotButton();
    // Down passes over no disabled choice; Up ignores whether the one above is enabled.
    const int target = MoveHot(poller.WaitNavigation(0, 1), hot, Stage::kChoiceButtons,
                               [&stage](int below) { return stage.choices[below].IsEnabled() != 0; });
    if (target != hot)
      for (int k = 0; k < Stage::kChoiceButtons; ++k)
        stage.choices[k].SetHot(k == target, VRN::kNow, VRN::kNow, VRN::kNow);
    for (int i = 0; i < Stage::kChoiceButtons && answer < 0; ++i)
      if (stage.choices[i].WaitClick(0)) answer = i;
    if (answer < 0 && poller.WaitCancel(0, 1)) OpenMenu();
  }
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    stage.choices[i].Disable();
    stage.choices[i].Show(VRN::kHidden, VRN::kNow, VRN::kNow, i == Stage::kChoiceButtons - 1);
  }
  stage.texts[Stage::kMessageText].ClearText(1, 1);
  GetMessageHistory().Add({.plate = "選択肢", .text = answers[answer]});
  return answer;
}
