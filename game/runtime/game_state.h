// The process-wide state of the game: the two 64 KiB blocks (with the copy of
// the system data last written), the run mode and the skip flags. The run mode
// is written once during set-up; the flags only on the thread of the main
// scenario, its modes and the story, and read by any thread.
#pragma once

#include <atomic>

#include "game/runtime/preferences.h"
#include "game/runtime/story_state.h"
#include "game/runtime/system_data.h"

enum class RunMode : int { Normal = 0, DoNotRun = 1 };

struct GameState {
  StoryState story;
  SystemData system;
  SystemData systemWritten;
  RunMode runMode = RunMode::Normal;
  Preferences preferences;  // read at set-up, changed by the settings screen
  std::atomic<bool> skipMode{false};
  std::atomic<bool> autoMode{false};  // pages go on by themselves; never with skip mode
  std::atomic<bool> resuming{false};
  std::atomic<bool> clickCompletes{false};
};

inline GameState& GetGameState() {
  static GameState state{};
  return state;
}
