// A headless program whose main scenario, once the stage stands, runs one
// screen on its own thread while a second thread plays the user through the
// backend's input. The screen publishes its state on every wait; the user
// waits for the state it needs before the next input.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/shell/main_scenario.h"
#include "support/temp_directory.h"

namespace modetest {

template <class T>
class Observed {
 public:
  void Publish(const T& value) {
    {
      std::lock_guard guard(lock_);
      value_ = value;
    }
    changed_.notify_all();
  }
  template <class Predicate>
  bool WaitFor(Predicate predicate, std::chrono::seconds timeout = std::chrono::seconds(30)) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, timeout, [&] { return predicate(value_); });
  }
  T Get() {
    std::lock_guard guard(lock_);
    return value_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  T value_{};
};

// How the screen's run ended.
struct Outcome {
  bool returned = false;  // the screen's Start returned
  bool loaded = false;    // a CScenarioLoadException left it
};

class ModeProgram : public ::testing::Test {
 protected:
  ModeProgram();
  ~ModeProgram() override;

  void WriteProfile(const std::string& sections, const std::string& startupKeys = "");
  // Runs the program: `screen` on the main scenario's thread once the stage is
  // built, `user` on a thread of its own. The program ends when the screen has
  // run; a screen still open 30 s after the user is done is closed with the frame.
  Outcome Run(std::function<void(CMainScenario&)> screen, std::function<void()> user);

  // Input at a point of the view's client area, or keys, as the desktop delivers them.
  void Click(POINT client);
  void RightClick(POINT client);
  void Press(int virtualKey);
  // Closes the frame, as the user does with its close button.
  void Close();
  // The pixels the window shows now, 640 x 480 as 0xRRGGBB in the low bytes; empty before the first frame.
  std::vector<std::uint32_t> Screen() const;

  test::TempDirectory directory_;
  test::CurrentDirectoryGuard currentDirectory_;
  test::TempDirectory runtime_;
  test::EnvironmentGuard runtimeSetting_{"XDG_RUNTIME_DIR", runtime_.Host()};

 private:
  POINT OnScreen(POINT client) const;
};

}  // namespace modetest
