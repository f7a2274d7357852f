// The "please wait" picture over the stage: its line blinks every 500 ms on a
// thread of its own while the scenario that showed it goes on working.
#pragma once

#include "engine/layers/layer_control.h"
#include "game/runtime/base_scenario.h"

class CBaseScenario::CWaitDialog : public VRN::CScenario {
 public:
  static constexpr DWORD kBlink = 500;

  CWaitDialog() = default;
  ~CWaitDialog() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;
  // Skipping never shortens the blinking.
  bool IsSkipRequested() override { return false; }
  int IsSkipInput() override { return 0; }

  VRN::CLayerControl picture;
  VRN::CLayerControl text;
};

// The one wait dialog of the process, over the stage; the main scenario adopts it
// while it builds the stage.
CBaseScenario::CWaitDialog& GetWaitDialog();
