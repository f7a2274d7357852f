// The single-instance slot between processes. Every copy is a forked child with
// the environment of the case, so each finds the slot's place afresh: the user's
// runtime directory, the cache directory, or no usable directory at all.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/user/shared_frame_window.h"
#include "support/temp_directory.h"

namespace {

// Milliseconds of the monotonic clock (<chrono> has no form in the tests' character set).
long long Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

struct Place {
  const char* name;
  // Sets up the directories under `root` and the environment of a copy.
  std::function<void(const test::TempDirectory& root)> prepare;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

const Place kPlaces[] = {
    {"RuntimeDirectory",
     [](const test::TempDirectory& root) {
       std::filesystem::create_directory(root.Host("runtime"));
       Set("XDG_RUNTIME_DIR", root.Host("runtime"));
       Set("XDG_CACHE_HOME", root.Host("cache"));
     }},
    {"CacheWithoutRuntimeDirectory",
     [](const test::TempDirectory& root) {
       std::filesystem::create_directory(root.Host("cache"));
       unsetenv("XDG_RUNTIME_DIR");
       Set("XDG_CACHE_HOME", root.Host("cache"));
     }},
    {"CacheWhenTheRuntimeDirectoryIsAFile",
     [](const test::TempDirectory& root) {
       root.Write("runtime", "");
       std::filesystem::create_directory(root.Host("cache"));
       Set("XDG_RUNTIME_DIR", root.Host("runtime"));
       Set("XDG_CACHE_HOME", root.Host("cache"));
     }},
    {"NoUsableDirectory",
     [](const test::TempDirectory& root) {
       Set("XDG_RUNTIME_DIR", root.Host("missing-runtime"));
       Set("XDG_CACHE_HOME", root.Host("missing-cache"));
       Set("HOME", root.Host("missing-home"));
     }},
};

// A copy of the program reduced to its use of the slot, in a child process.
class Copy {
 public:
  explicit Copy(std::function<int()> body) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      dup2(output[1], STDERR_FILENO);
      _exit(body());
    }
    close(output[1]);
    output_ = output[0];
  }
  ~Copy() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }

  pid_t Pid() const { return pid_; }

  // A line the copy wrote, waiting for it.
  std::string ReadLine() {
    std::string line;
    char c;
    while (read(output_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // The exit code once the copy has ended, or nullopt when it runs past the limit.
  std::optional<int> WaitForExit(long long limit) {
    const long long deadline = Now() + limit;
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (Now() >= deadline) return std::nullopt;
      usleep(5000);
    }
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;
};

// Takes the slot and publishes a window; says "ready" (and the helper's process)
// once later copies may ask, then runs until killed. With a helper, a forked
// child that outlives it is made first, as SDL makes one to show a message box.
int RunningCopy(bool withHelper) {
  if (GetSharedFrameWindow() != nullptr) return 10;
  HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPED, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  if (!frame || !SetSharedFrameWindow(frame)) return 11;
  pid_t helper = 0;
  if (withHelper && (helper = fork()) == 0) {
    for (;;) pause();
  }
  std::printf("ready %d\n", static_cast<int>(helper));
  std::fflush(stdout);
  for (;;) pause();
}

enum StartOutcome { kTookTheSlot = 0, kFoundTheRunningCopy = 2, kFoundNothingUsable = 3 };

int LaterCopy() {
  const HWND running = GetSharedFrameWindow();
  if (!running) return kTookTheSlot;
  return win32::user::remote::IsRemoteWindow(running) && IsWindow(running) ? kFoundTheRunningCopy
                                                                             : kFoundNothingUsable;
}

class SharedFrameWindowBetweenProcesses : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    GetParam().prepare(root_);
  }
  void TearDown() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) unsetenv(name);
    for (const auto& [name, value] : saved_) Set(name.c_str(), value);
  }

  // Starts the running copy and waits until it answers; the helper's process, if any.
  pid_t StartRunning(Copy& running) {
    const std::string line = running.ReadLine();
    EXPECT_EQ(line.rfind("ready ", 0), 0u) << line;
    return line.size() > 6 ? static_cast<pid_t>(std::atoi(line.c_str() + 6)) : 0;
  }

  test::TempDirectory root_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(SharedFrameWindowBetweenProcesses, ALaterCopyReachesTheRunningOneAtOnce) {
  Copy running([] { return RunningCopy(false); });
  StartRunning(running);
  const long long start = Now();
  Copy later(LaterCopy);
  EXPECT_EQ(later.WaitForExit(5000), kFoundTheRunningCopy);
  const long long took = Now() - start;
  EXPECT_LT(took, 1000) << "answered in " << took << " ms";
}

TEST_P(SharedFrameWindowBetweenProcesses, AStoppedCopyIsReportedAndTheLaterOneEndsWithOneWithinTwoSeconds) {
  Copy running([] { return RunningCopy(false); });
  StartRunning(running);
  kill(running.Pid(), SIGSTOP);
  int status = 0;  // the stop takes effect a little after the signal is sent
  ASSERT_EQ(waitpid(running.Pid(), &status, WUNTRACED), running.Pid());
  ASSERT_TRUE(WIFSTOPPED(status));
  // Each start leaves a connection the stopped copy never takes, until its queue is full.
  for (int start = 0; start < 3; ++start) {
    const long long begun = Now();
    Copy later(LaterCopy);
    EXPECT_EQ(later.WaitForExit(5000), 1) << "start " << start;
    const long long took = Now() - begun;
    EXPECT_LT(took, 2000) << "start " << start << " answered in " << took << " ms";
    const std::string message = later.ReadLine();
    EXPECT_NE(message.find("does not answer"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(running.Pid())), std::string::npos) << message;
  }
  kill(running.Pid(), SIGCONT);
  Copy later(LaterCopy);
  EXPECT_EQ(later.WaitForExit(5000), kFoundTheRunningCopy) << "answers again once it goes on";
}

TEST_P(SharedFrameWindowBetweenProcesses, TheSlotDiesWithItsCopyNotWithTheChildItForked) {
  Copy running([] { return RunningCopy(true); });
  const pid_t helper = StartRunning(running);
  ASSERT_GT(helper, 0);
  kill(running.Pid(), SIGKILL);
  running.WaitForExit(5000);
  Copy later(LaterCopy);
  EXPECT_EQ(later.WaitForExit(5000), kTookTheSlot) << "the helper holds nothing";
  kill(helper, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Places, SharedFrameWindowBetweenProcesses, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
