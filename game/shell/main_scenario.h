#pragma once

#include "engine/threads/scenario.h"

// The game's outermost scenario. Until the game is built it only waits until it
// is aborted: the program shows its empty windows until they are closed.
class CMainScenario : public VRN::CScenario {
 public:
  explicit CMainScenario(VRN::CScenario* parent) : VRN::CScenario(parent) {}
  ~CMainScenario() override { Stop(); }
};
