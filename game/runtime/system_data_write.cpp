/*
 * Compares the live system data with the copy taken at the last check and writes it only on a
 * difference; a quick exit runs the same check through a handler registered once.
 */
#include "game/runtime/system_data_write.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/files/failure_report.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"

void WriteSystemDataIfChanged() {
  GameState& state = GetGameState();
  if (std::memcmp(&state.system, &state.systemWritten, sizeof state.system) == 0) return;
  if (state.runMode == RunMode::Normal) WriteSystemData(state.system);
  // The copy is refreshed in the other run mode too, where nothing is written, so each difference
  // is handled once.
  state.systemWritten = state.system;
}

void WriteSystemDataOnAbruptEnd() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    std::at_quick_exit([] {
      VRN::SetFailureReport(nullptr);  // nobody is left to answer a box
      WriteSystemDataIfChanged();
    });
  });
}
