/*
 * Builds the one state on the first call; later calls share it.
 */
#include "game/runtime/game_state.h"

GameState& GetGameState() {
  static GameState state{};
  return state;
}
