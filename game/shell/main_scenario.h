#pragma once

#include "game/runtime/base_scenario.h"

// The scenario that owns the game: its set-up reads the profile, finds the data,
// reads the system data, opens the sound device and builds the stage; its body
// runs the game's modes; its finish writes the system data back when it changed.
class CMainScenario : public CBaseScenario {
 public:
  explicit CMainScenario(VRN::CScenario* parent) : CBaseScenario(parent) {}
  ~CMainScenario() override { Stop(); }

  void SetUp() override;
  int Body() override;
  void Finish() override;
  // Ctrl cuts waits short; skip mode always does.
  bool IsSkipRequested() override;
  // Shift and Ctrl, or both mouse buttons, skip outright; skip mode always does.
  int IsSkipInput() override;

 protected:
  // A primitive that waits on this scenario opens the menu and the history as the story's do.
  void RunMenu() override;
  void RunHistory() override;

 private:
  void RunTitle();
  void RunStartMenu();
  // Runs the adventure mode once: one story, or up to a load that resumes it.
  void RunAdventure();
  // Input of this scenario's window thread while the program has the focus.
  bool HasInput() const;
  // While a click completes a message or a transition, pending input counts as a skip.
  bool IsClickPending() const;
};

// The default scenario procedure, exported by name: runs the main scenario as a
// child of `parent`, synchronously on the calling thread.
extern "C" __attribute__((visibility("default"))) int ScenarioProc(VRN::CScenario* parent);

using ScenarioProcedure = int (*)(VRN::CScenario* parent);
