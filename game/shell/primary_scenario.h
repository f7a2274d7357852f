#pragma once

#include "engine/threads/scenario.h"

// The outermost scenario: finds the scenario procedure named by the start-up
// profile (by default the program's own ScenarioProc) and runs it on its thread.
// When it finishes it closes the frame window, which ends the program.
class CPrimaryScenario : public VRN::CScenario {
 public:
  CPrimaryScenario() = default;
  ~CPrimaryScenario() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;
};
