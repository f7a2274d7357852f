// The base of every game scenario: constructed with its parent, it works on the
// process-wide stage and carries the script primitives.
#pragma once

#include "engine/threads/scenario.h"

class CBaseScenario : public VRN::CScenario {
 public:
  class CWaitDialog;

  explicit CBaseScenario(VRN::CScenario* parent) : VRN::CScenario(parent) {}

  // 0 hides the wait dialog; otherwise shows it with the picture of that index
  // (above 5: 0; negative: one of 1..5 at random). Answers 1.
  int ShowWaitDialog(int show, int picture);
};
