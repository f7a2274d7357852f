// The real program, headless, playing a scene routine written by a test: the
// stage is built from small pictures made here, the routine runs on the story's
// thread and a player acts on another thread through injected input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/shell/main_scenario.h"
#include "support/temp_directory.h"

namespace test {

using Frame = std::vector<std::uint32_t>;

class StoryHarness : public ::testing::Test {
 public:
  // How long a screen may take to come: 20 s, times the slowdown of a sanitizer build.
  static constexpr int kPatienceSeconds = 20 * ORVANE_TIME_SCALE;

  // What the program's window shows now (from any thread while it plays).
  static Frame Screen();
  // The pixel at (x, y) of a frame, 0xRRGGBB.
  static std::uint32_t Pixel(const Frame& frame, int x, int y) { return frame[y * 640 + x] & 0xFFFFFF; }
  // Waits (up to kPatienceSeconds) until the screen satisfies `condition`; false on time-out.
  static bool WaitForScreen(const std::function<bool(const Frame&)>& condition);
  // A key pressed and released, or a left or right click at a point of the window.
  static void PressKey(int virtualKey);
  static void Click(bool left, int x, int y);
  static void Move(int x, int y);

 protected:
  StoryHarness();
  ~StoryHarness() override;

  // Runs the program until `scene` has returned on the story's thread, while
  // `player` (when given) acts on a thread of its own; then closes the program.
  void Play(std::function<void(CMainScenario&)> scene, std::function<void()> player = nullptr);

  TempDirectory directory_;

 private:
  CurrentDirectoryGuard currentDirectory_;
  TempDirectory runtime_;
  EnvironmentGuard runtimeSetting_{"XDG_RUNTIME_DIR", runtime_.Host()};
};

}  // namespace test
