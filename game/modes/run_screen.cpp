/*
 * Calls SetUp before Start, so the wait dialog covers just the building.
 */
#include "game/modes/run_screen.h"

void RunScreen(CBaseScenario& opener, CBaseScenario& screen) {
  opener.ShowWaitDialog(1, -1);
  screen.SetUp();
  opener.ShowWaitDialog(0, -1);
  screen.Start(0, false, true);
}
