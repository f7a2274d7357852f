/*
 * Polls the stage's input until the player confirms (1), or until a skip is requested or the
 * timeout passes (0); a cancel in between opens the menu and the polling goes on.
 */
#include "game/runtime/base_scenario.h"
#include "game/runtime/stage.h"

int CBaseScenario::WaitForPlayer(DWORD timeout) {
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  const DWORD start = GetTickCount();
  for (;;) {
    if (Wait(0)) Exit(0);
    if (IsSkipRequested()) return 0;
    // The unsigned difference stays right when GetTickCount wraps to 0. The start is not moved, so
    // time spent in the menu counts.
    if (timeout != INFINITE && GetTickCount() - start > timeout) return 0;
    if (poller.WaitConfirm(0, 1)) return 1;
    if (poller.WaitCancel(VRN::CScenario::kWaitSlice, 1)) OpenMenu();
  }
}

// The choice buttons take no input while the menu lies over them.
void CBaseScenario::OpenMenu() {
  Stage& stage = GetStage();
  bool enabled[Stage::kChoiceButtons];
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    // The earlier state is kept, so a button that was already disabled stays so after the menu.
    enabled[i] = stage.choices[i].IsEnabled();
    stage.choices[i].Disable();
  }
  RunMenu();
  for (int i = 0; i < Stage::kChoiceButtons; ++i)
    if (enabled[i]) stage.choices[i].Enable();
}
