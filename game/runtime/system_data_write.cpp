#include "game/runtime/system_data_write.h"

#include <cstring>

#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"

void WriteSystemDataIfChanged() {
  GameState& state = GetGameState();
  if (std::memcmp(&state.system, &state.systemWritten, sizeof state.system) == 0) return;
  if (state.runMode == RunMode::Normal) WriteSystemData(state.system);
  state.systemWritten = state.system;
}
