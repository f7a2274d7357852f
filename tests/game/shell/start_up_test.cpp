// The program's start: the medium's relaunch rule, the windows, the scenario
// procedure named by the start-up profile and its failures, the hand-over to a
// running copy and the exit codes. In this process on the headless display, and
// as the real program in child processes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/threads/scenario.h"
#include "game/shell/relaunch.h"
#include "game/shell/win_main.h"
#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

// Checks how the program starts, in three ways. A table calls IsMediumStart directly; a fixture
// runs WinMain on the test's own thread while a helper thread finds the frame, inspects it and
// posts the close that ends the run; and a small process wrapper spawns the built program where a
// second copy or the exit code of an abort is needed. TestScenarioProc reports its call through
// two atomics that the fixture resets before each test. A profile has to be written before the
// start that is meant to read it.
extern char** environ;

namespace {

// Set on the scenario's thread and polled from the helper thread in Run, hence atomic. Null means
// the procedure has not been entered.
std::atomic<VRN::CScenario*> calledWith{nullptr};
// Stored after calledWith, so a non-null calledWith does not yet mean this is set; the test reads
// it only once Run has returned.
std::atomic<DWORD> calledOnThread{0};

}  // namespace

// A scenario procedure of the test program, named by the profile's "ENTRY".
extern "C" __attribute__((visibility("default"))) int TestScenarioProc(VRN::CScenario* parent) {
  calledWith = parent;
  calledOnThread = GetCurrentThreadId();
  // INFINITE sets no time limit: the procedure returns only when the scenario's Wait does.
  parent->Wait(INFINITE);
  return 0;
}

namespace {

struct MediumCase {
  const char* name;
  const char* path;
  const char* commandLine;
  bool relaunches;
};

// Names the case in test listings (by value, not by its bytes).
void PrintTo(const MediumCase& c, std::ostream* out) { *out << c.path << " [" << c.commandLine << "]"; }

class MediumStartTest : public ::testing::TestWithParam<MediumCase> {};

TEST_P(MediumStartTest, OnlyAutorunWithPlayRelaunches) {
  EXPECT_EQ(IsMediumStart(GetParam().path, GetParam().commandLine), GetParam().relaunches);
}

INSTANTIATE_TEST_SUITE_P(Names, MediumStartTest,
                         ::testing::Values(MediumCase{"AutorunPlay", "Q:\\AUTORUN.EXE", "/play", true},
                                           MediumCase{"OtherCase", "Q:\\autorun.exe", "/PLAY", true},
                                           MediumCase{"AnyFolder", "C:\\tmp\\AutoRun.Exe", "/Play", true},
                                           MediumCase{"NoCommandLine", "Q:\\AUTORUN.EXE", "", false},
                                           MediumCase{"PlayAndMore", "Q:\\AUTORUN.EXE", "/play now", false},
                                           MediumCase{"OtherProgram", "Q:\\ORVANE.EXE", "/play", false},
                                           MediumCase{"AutorunFolder", "Q:\\AUTORUN.EXE\\X", "/play", false}),
                         [](const ::testing::TestParamInfo<MediumCase>& info) { return std::string(info.param.name); });

// Runs WinMain on this thread while another thread looks at the windows and then
// closes the frame as the user would.
class InProcessStart : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the guard for the current directory
  // exists before the directory is changed.
  InProcessStart() {
    std::filesystem::current_path(directory_.Host());
    // The headless display is shared by the whole process; taking the boxes here drops those of
    // earlier tests, so a test counts only its own.
    backend::headless::Instance().TakeShownMessageBoxes();
    calledWith = nullptr;
    calledOnThread = 0;
  }

  // The file lands in the directory the constructor made current. Call this before Run.
  void WriteProfile(const std::string& text) { directory_.Write("game_tests.ini", text); }

  // Runs the program; `look` sees the frame once it is shown, then the frame is closed.
  int Run(const std::function<void(HWND frame)>& look) {
    // WinMain holds this thread until the frame is closed, so looking and closing need a second
    // one.
    std::thread user([&] {
      HWND frame = nullptr;
      // Up to 5000 tries with a sleep of 1 ms each, so at least five seconds before it gives up.
      for (int i = 0; i < 5000 && !frame; ++i) {
        frame = GetForegroundWindow();
        if (!frame) Sleep(1);
      }
      if (!frame) return;
      look(frame);
      // Posted, not sent: the message goes into the queue of the frame's own thread and is handled
      // by the loop there, after `look` has finished.
      PostMessageA(frame, WM_CLOSE, 0, 0);
    });
    // WinMain takes a writable char*, which a string literal cannot be passed as.
    char commandLine[] = "";
    const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
    // `look` writes into the caller's locals by reference, so the thread must have ended before
    // the test reads them.
    user.join();
    return exitCode;
  }

  // Declared before the directory guard and therefore destroyed after it.
  test::TempDirectory directory_;
  test::CurrentDirectoryGuard currentDirectory_;
  test::TempDirectory runtime_;
  // Built from runtime_, so it has to follow it. A folder of its own keeps a copy running outside
  // the test from being found as the first one.
  test::EnvironmentGuard runtimeSetting_{"XDG_RUNTIME_DIR", runtime_.Host()};
};

TEST_F(InProcessStart, TheFrameHasA640By480ClientCentredAndTheViewFillsIt) {
  RECT client{}, window{}, view{};
  HMENU menu = nullptr;
  // GetMenuItemCount gives -1 on failure, so the 0 expected below can only come from a real, empty
  // menu.
  int menuItems = -1;
  HWND child = nullptr;
  // Everything is measured inside `look`, because the windows are gone when Run returns; the
  // handles are kept to check just that.
  EXPECT_EQ(Run([&](HWND frame) {
              GetClientRect(frame, &client);
              GetWindowRect(frame, &window);
              child = GetWindow(frame, GW_CHILD);
              GetClientRect(child, &view);
              menu = GetMenu(frame);
              menuItems = GetMenuItemCount(menu);
            }),
            0);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The client's size is what gets centred: in a work area 1024 wide starting at 0, left would be
  // (1024 - 640) / 2 = 192.
  EXPECT_EQ(window.left, work.left + ((work.right - work.left) - 640) / 2);
  EXPECT_EQ(window.top, work.top + ((work.bottom - work.top) - 480) / 2);
  EXPECT_EQ(view.right, 640);
  EXPECT_EQ(view.bottom, 480);
  EXPECT_NE(menu, nullptr);
  EXPECT_EQ(menuItems, 0);
  EXPECT_FALSE(IsWindow(child)) << "torn down";
  EXPECT_FALSE(IsMenu(menu)) << "the frame menu's menu is destroyed at the end";
}

TEST_F(InProcessStart, TheProfileNamesTheScenarioProcedureWhichRunsOnThePrimaryThread) {
  WriteProfile("[STARTUP]\nENTRY=TestScenarioProc\n");
  EXPECT_EQ(Run([](HWND) {
              // Holds back the close until the procedure has been entered; otherwise the frame
              // could be closed before the scenario starts.
              for (int i = 0; i < 5000 && !calledWith; ++i) Sleep(1);
            }),
            0);
  ASSERT_NE(calledWith.load(), nullptr);
  // WinMain ran on this thread, so a different id shows that the scenario has a thread of its own.
  EXPECT_NE(calledOnThread.load(), GetCurrentThreadId());
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

TEST_F(InProcessStart, AnEntryThatDoesNotExistLeavesEmptyWindowsUntilClosed) {
  WriteProfile("[STARTUP]\nENTRY=NoSuchEntry\n");
  bool shown = false;
  EXPECT_EQ(Run([&](HWND frame) { shown = IsWindowVisible(frame); }), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(calledWith.load(), nullptr);
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty()) << "silent";
}

TEST_F(InProcessStart, AMissingModuleIsReportedInABoxOwnedByTheFrame) {
  WriteProfile("[STARTUP]\nMODULE=missing.dll\n");
  HWND frameWindow = nullptr;
  std::vector<backend::MessageBoxRequest> boxes;
  EXPECT_EQ(Run([&](HWND frame) {
              frameWindow = frame;
              // Taking the boxes empties the display's list, so the loop stops at the first take
              // that brings any and keeps them.
              for (int i = 0; i < 5000 && boxes.empty(); ++i) {
                boxes = backend::headless::Instance().TakeShownMessageBoxes();
                Sleep(1);
              }
            }),
            0);
  ASSERT_EQ(boxes.size(), 1u) << "the box answered Ignore: the windows stayed";
  EXPECT_EQ(boxes[0].owner, frameWindow);
  EXPECT_EQ(boxes[0].caption, "VRN::CWindow");
  EXPECT_NE(boxes[0].text.find("missing.dll"), std::string::npos);
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2));
}

// The real program in a child process, on the headless display.
class ProgramProcess {
 public:
  ProgramProcess(const std::filesystem::path& directory, std::vector<std::string> settings,
                 std::string program = ORVANE_PROGRAM) {
    std::vector<std::string> environment = std::move(settings);
    environment.push_back("ORVANE_BACKEND=headless");
    // The inherited variables come last: getenv returns the first match, so the settings of the
    // test win over the same names outside.
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    std::vector<char*> envp;
    // Pointers are taken only when the list is complete, since a growing vector moves its strings
    // and would leave them dangling.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applies to the child alone, before the program is loaded, so a relative program path would
    // be looked up from this directory.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Kills and reaps a child that is still running. Once WaitForExit has reaped it, the id may
  // belong to another process and must not be signalled.
  ~ProgramProcess() {
    if (pid_ && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // The exit code, or nullopt while it still runs after the time given.
  std::optional<int> WaitForExit(DWORD milliseconds) {
    // Looks first and sleeps afterwards, so a time of 0 means exactly one look.
    for (DWORD waited = 0;; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        // A child ended by a signal has no exit code; -1 keeps it apart from the codes 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (waited >= milliseconds) return std::nullopt;
      Sleep(10);
    }
  }

 private:
  pid_t pid_ = 0;
  bool exited_ = false;
};

TEST(ProgramStart, ASecondCopyHandsOverToTheRunningOneAndExitsWithZero) {
  test::TempDirectory directory;
  // Both copies get the same runtime folder, which is where the second finds the socket of the
  // first.
  const std::string runtime = "XDG_RUNTIME_DIR=" + directory.Host();
  const std::string config = "XDG_CONFIG_HOME=" + directory.Host();  // what a copy keeps stays in the test
  ProgramProcess first(directory.Host(), {runtime, config});
  // Waits up to about ten seconds (1000 times 10 ms) for the socket, so the second copy starts
  // only when there is one to hand over to.
  for (int i = 0; i < 1000 && !std::filesystem::exists(directory.Host("orvane.socket")); ++i) Sleep(10);
  ASSERT_TRUE(std::filesystem::exists(directory.Host("orvane.socket"))) << "the first copy runs its loop";
  ProgramProcess second(directory.Host(), {runtime, config});
  EXPECT_EQ(second.WaitForExit(20000), 0);
  EXPECT_EQ(first.WaitForExit(0), std::nullopt) << "the first copy still runs";
}

TEST(ProgramStart, AbortInTheErrorBoxEndsTheProcessWithOne) {
  // A copy of the program with a profile of its own beside it.
  test::TempDirectory directory;
  // Copied because the profile is read from beside the program; the build folder stays untouched.
  const std::string program = directory.Host("orvane");
  std::filesystem::copy_file(ORVANE_PROGRAM, program);
  directory.Write("orvane.ini", "[STARTUP]\nMODULE=missing.dll\n");
  // The answer 3 is IDABORT, the button this test is about.
  ProgramProcess running(directory.Host(),
                         {"XDG_RUNTIME_DIR=" + directory.Host(), "XDG_CONFIG_HOME=" + directory.Host(),
                          "ORVANE_HEADLESS_ANSWERS=3"},
                         program);
  EXPECT_EQ(running.WaitForExit(20000), 1);
}

}  // namespace
