/*
 * Runs a CMainScenario with the parent's start parameter, or 0 without a parent.
 */
#include "game/shell/scenario_proc.h"

#include "game/shell/main_scenario.h"

extern "C" int ScenarioProc(VRN::CScenario* parent) {
  CMainScenario main(parent);
  main.Start(parent ? parent->GetStartParam() : 0, false, true);
  return 0;
}
