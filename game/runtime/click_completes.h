// While a message is typed or a transition runs, a click or key completes it:
// the flag is set for the guard's life and cleared on every way out.
#pragma once

#include "game/runtime/game_state.h"

class ClickCompletes {
 public:
  ClickCompletes() { GetGameState().clickCompletes = true; }
  ~ClickCompletes() { GetGameState().clickCompletes = false; }
  ClickCompletes(const ClickCompletes&) = delete;
  ClickCompletes& operator=(const ClickCompletes&) = delete;
};
