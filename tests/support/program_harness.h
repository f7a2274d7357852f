// The real program, headless, driven by input and read from the screen: a
// profile naming the harness's entry, the program started as its main starts
// it, an entry run on the main scenario's thread once the stage stands, and a
// user on a thread of its own who acts through the backend's input and reads
// the window's pixels. One program at a time in a process.
#pragma once

#include <windows.h>

// std::chrono comes with <condition_variable>: <chrono> itself does not compile
// with the game's execution character set.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CMainScenario;

namespace test {

// A frame of the window: 640 x 480 pixels, 0xRRGGBB in the low bytes.
using Frame = std::vector<std::uint32_t>;

// `seconds` times the slowdown of a sanitizer build: a bound on a hang, never a measure.
std::chrono::milliseconds Patience(int seconds);

// A value one thread publishes and others wait on.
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
  bool WaitFor(Predicate predicate, std::chrono::milliseconds timeout = Patience(30)) {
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

// How a run went.
struct Outcome {
  bool started = false;   // the stage stood and the user was let go
  bool returned = false;  // the entry returned
  bool loaded = false;    // a CScenarioLoadException left the entry
  int exitCode = -1;      // the program's
  std::vector<std::string> problems;  // what went wrong around the entry, also on standard error at once
};

struct RunOptions {
  bool drawStage = true;    // the stage composed and drawn before the entry; else the entry does it
  bool restPointer = true;  // before the user, the pointer rests inside the view over no control
  // How long the entry may run on once the user is done; then the program is closed.
  std::chrono::milliseconds afterUser = Patience(60);
};

class ProgramHarness {
 public:
  using Entry = std::function<void(CMainScenario&)>;
  using User = std::function<void()>;

  // The profile the program reads: its own name with ".ini".
  static std::string ProfileName();
  // Writes that profile into `folder`: the harness's entry and `startupKeys`
  // under [STARTUP], then `sections` as they are.
  static void WriteProfile(const std::filesystem::path& folder, const std::string& sections = "",
                           const std::string& startupKeys = "");

  // Runs the program from the current directory: `entry` on the main
  // scenario's thread once the stage stands, `user` (when given) on a thread
  // of its own from then on. When both are done the program is closed, as the
  // user closes its frame; returns once it has ended.
  static Outcome Run(Entry entry, User user, const RunOptions& options = {});

  // For a main scenario of the caller's own, named by its own entry in the
  // profile: it calls Stood on its thread once its stage stands (the user
  // starts then) and Ended when its story is over. Run's entry is not called.
  static void Stood(CMainScenario& main);
  static void Ended();

  // Input at a point of the view's client area, or keys, as the desktop delivers them.
  static void Click(POINT client);
  static void RightClick(POINT client);
  static void Move(POINT client);
  static void Press(int virtualKey);
  static void KeyDown(int virtualKey);
  static void KeyUp(int virtualKey);
  // Where the pointer is, in the view's client area.
  static POINT Pointer();
  // Closes the frame, as the user does with its close button.
  static void Close();

  // What the window shows now (from any thread while the program runs); empty before the first frame.
  static Frame Screen();
  // The pixel at (x, y) of a frame, 0xRRGGBB.
  static std::uint32_t Pixel(const Frame& frame, int x, int y) {
    return frame.at(static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) & 0xFFFFFF;
  }
  static std::uint32_t Pixel(const Frame& frame, POINT at) { return Pixel(frame, at.x, at.y); }
  // Waits for a frame that satisfies `condition`, asked again at each frame the
  // window presents; false on time-out. The condition reads only the frame it is given.
  static bool WaitForScreen(const std::function<bool(const Frame&)>& condition,
                            std::chrono::milliseconds patience = Patience(20));

  // The program's windows while it runs.
  static HWND FrameWindow();
  static HWND ViewWindow();
};

}  // namespace test
