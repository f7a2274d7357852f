/*
 * Runs the real program through WinMain on the caller's thread while a second thread plays the
 * user, and keeps the two in step through one board of flags. TProgram reports that the stage
 * stands, runs the entry and then stays until it is closed. The user's thread waits for each of
 * these points in turn, acts through injected input, and posts WM_CLOSE once the entry is over.
 * The entry, the options and the outcome's address sit in file-level variables for the length of a
 * run, so runs must not overlap.
 */
#include "program_harness.h"

#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/window/view.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/stage.h"
#include "game/shell/main_scenario.h"
#include "game/shell/win_main.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"

#ifndef ORVANE_TIME_SCALE
// A larger value stretches the bounds from Patience: with 4, Patience(30) is 120 s.
#define ORVANE_TIME_SCALE 1
#endif

namespace test {
namespace {

constexpr POINT kRestingPoint{639, 479};  // inside the view, over no control

// What the program's threads tell the user's thread.
struct State {
  bool started = false;
  bool entryDone = false;  // the entry returned, or a main scenario of the caller's own ended its story
  bool bodyDone = false;   // the main scenario's body is over: the program is ending
  // Set once WinMain has returned. The user's waits accept it beside the flag they are after, so a
  // program that ends early does not hold them to their time-out.
  bool programDone = false;
  HWND view = nullptr;
};

// Predicates and changes run with the lock held, and the mutex is not recursive: they must not
// call back into the board.
class Board {
 public:
  template <class Change>
  void Update(Change change) {
    {
      std::lock_guard guard(lock_);
      change(state_);
    }
    // Notified after the lock is let go, so a woken waiter does not block on it at once.
    changed_.notify_all();
  }
  template <class Ready>
  bool WaitFor(Ready ready, std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    // The predicate is asked before the first sleep, so a flag set earlier is not missed; a
    // timeout of 0 asks without waiting.
    return changed_.wait_for(guard, timeout, [&] { return ready(state_); });
  }
  State Get() {
    std::lock_guard guard(lock_);
    return state_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  State state_;
};

Board board;
ProgramHarness::Entry running;  // the entry of the run under way
RunOptions runOptions;
std::mutex outcomeLock;
// Points at the result in Run's own frame and is null between runs, hence the null checks under
// outcomeLock.
Outcome* outcome = nullptr;

void Problem(const std::string& text) {
  std::fprintf(stderr, "program harness: %s\n", text.c_str());
  // Flushed before the text is recorded, so it can be read even if the run hangs afterwards.
  std::fflush(stderr);
  std::lock_guard guard(outcomeLock);
  if (outcome) outcome->problems.push_back(text);
}

// Whole seconds, the rest cut off: 60000 ms gives "60 s", 1500 ms gives "1 s".
std::string Seconds(std::chrono::milliseconds span) { return std::to_string(span.count() / 1000) + " s"; }

// Why a closed program is still there, in the windows' own terms.
std::string DescribeWindows() {
  const HWND view = ProgramHarness::ViewWindow();
  const HWND frame = ProgramHarness::FrameWindow();
  return "frame exists " + std::to_string(IsWindow(frame)) + ", visible " + std::to_string(IsWindowVisible(frame)) +
         ", enabled " + std::to_string(IsWindowEnabled(frame)) + ", in front " +
         std::to_string(GetForegroundWindow() == frame) + "; view exists " + std::to_string(IsWindow(view)) +
         ", enabled " + std::to_string(IsWindowEnabled(view));
}

class TProgram : public CMainScenario {
 public:
  using CMainScenario::CMainScenario;
  int Body() override {
    if (runOptions.drawStage) {
      VRN::CLayerControlViewport& viewport = GetStage().viewport;
      viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
      viewport.Invalidate(nullptr, 1, 1);
    }
    // From here the user's thread may act, so the entry and the user run side by side.
    ProgramHarness::Stood(*this);
    bool returned = false;
    bool loaded = false;
    try {
      // With no entry given the run still counts as returned.
      if (running) running(*this);
      returned = true;
    } catch (CScenarioLoadException&) {
      loaded = true;
    }
    {
      std::lock_guard guard(outcomeLock);
      if (outcome) {
        outcome->returned = returned;
        outcome->loaded = loaded;
      }
    }
    // Must come before the base Body: that one waits to be closed, and the user's thread closes
    // the program early only when this flag is set.
    board.Update([](State& s) { s.entryDone = true; });
    const int result = VRN::CScenario::Body();  // no modes after the entry: waits to be closed
    board.Update([](State& s) { s.bodyDone = true; });
    return result;
  }
};

// The user's side of a run: waits for the stage, plays, then closes the program.
void PlayUser(const ProgramHarness::User& user, const RunOptions& options) {
  const std::chrono::milliseconds startPatience = Patience(60);
  if (!board.WaitFor([](const State& s) { return s.started || s.programDone; }, startPatience)) {
    Problem("the stage did not stand within " + Seconds(startPatience) + ": the user does not play");
    return;
  }
  // The wait above ends on either flag; started tells a stage that stood from a program that ended
  // without one.
  if (!board.Get().started) {
    Problem("the program ended before its stage stood: the user does not play");
    return;
  }
  {
    std::lock_guard guard(outcomeLock);
    if (outcome) outcome->started = true;
  }
  // Outside the view, its leave tracking would put out a button that the keys had lit.
  if (options.restPointer) ProgramHarness::Move(kRestingPoint);
  if (user) user();
  // An afterUser of 0 closes the program straight away and reports nothing, even if the entry
  // still runs.
  if (!board.WaitFor([](const State& s) { return s.entryDone || s.programDone; }, options.afterUser) &&
      options.afterUser.count() > 0)
    Problem("the entry still runs " + Seconds(options.afterUser) + " after the user is done: closing the program");
  if (board.Get().programDone) return;
  ProgramHarness::Close();
  const std::chrono::milliseconds closePatience = Patience(30);
  if (!board.WaitFor([](const State& s) { return s.bodyDone || s.programDone; }, closePatience))
    Problem("the program did not close within " + Seconds(closePatience) + " of WM_CLOSE: " + DescribeWindows());
}

}  // namespace

std::chrono::milliseconds Patience(int seconds) { return std::chrono::seconds(seconds * ORVANE_TIME_SCALE); }

std::string ProgramHarness::ProfileName() {
  // The link leads to the executable itself, and stem drops its last extension: /build/game_tests
  // gives game_tests.ini.
  return std::filesystem::read_symlink("/proc/self/exe").stem().string() + ".ini";
}

void ProgramHarness::WriteProfile(const std::filesystem::path& folder, const std::string& sections,
                                  const std::string& startupKeys) {
  std::filesystem::create_directories(folder);
  // The startup keys follow ENTRY directly and nothing is put between them and the sections, so
  // each key must bring its own line end. The temporary stream closes with the statement, leaving
  // the file complete on return.
  std::ofstream(folder / ProfileName(), std::ios::binary)
      << "[STARTUP]\nENTRY=ProgramHarnessProc\n" << startupKeys << sections;
}

Outcome ProgramHarness::Run(Entry entry, User user, const RunOptions& options) {
  Outcome result;
  {
    std::lock_guard guard(outcomeLock);
    outcome = &result;
  }
  running = std::move(entry);
  runOptions = options;
  // Reset before the player starts; programDone left from an earlier run would end its first wait
  // at once.
  board.Update([](State& s) { s = State{}; });
  // The thread holds references to the caller's user and options; the join below keeps them valid
  // for as long as it runs.
  std::thread player(PlayUser, std::cref(user), std::cref(options));
  char commandLine[] = "";
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  // Set before the join, as the player may still be waiting for a flag that the ended program will
  // no longer set.
  board.Update([](State& s) { s.programDone = true; });
  player.join();
  running = nullptr;
  std::lock_guard guard(outcomeLock);
  outcome = nullptr;
  result.exitCode = exitCode;
  return result;
}

void ProgramHarness::Stood(CMainScenario& main) {
  // The stage lives as long as the process: input an earlier run left pending goes.
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  poller.WaitCancel(0, 1);
  poller.WaitConfirm(0, 1);
  poller.WaitNavigation(0, 1);
  VRN::CView* view = main.FindView();
  // The handle and the flag change in one update, so a user who sees started also finds the view.
  board.Update([view](State& s) {
    s.view = view ? view->GetHandle() : nullptr;
    s.started = true;
  });
}

void ProgramHarness::Ended() {
  // Both flags at once, as TProgram's Body is not there to set bodyDone: the player's last two
  // waits are then met, with WM_CLOSE posted between them.
  board.Update([](State& s) { s.entryDone = s.bodyDone = true; });
}

HWND ProgramHarness::ViewWindow() { return board.Get().view; }

HWND ProgramHarness::FrameWindow() {
  const HWND view = ViewWindow();
  return view ? GetParent(view) : nullptr;
}

namespace {

POINT OnScreen(POINT client) {
  ClientToScreen(ProgramHarness::ViewWindow(), &client);
  return client;
}

// The pointer arrives before the button goes down, and press and release share one point converted
// once.
void ClickWith(backend::Button button, POINT client) {
  const POINT at = OnScreen(client);
  auto& display = backend::headless::Instance();
  display.InjectPointer(at);
  display.InjectButton(button, true, at);
  display.InjectButton(button, false, at);
}

}  // namespace

void ProgramHarness::Click(POINT client) { ClickWith(backend::Button::Left, client); }
void ProgramHarness::RightClick(POINT client) { ClickWith(backend::Button::Right, client); }
void ProgramHarness::Move(POINT client) { backend::headless::Instance().InjectPointer(OnScreen(client)); }

void ProgramHarness::Press(int virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}
void ProgramHarness::KeyDown(int virtualKey) { backend::headless::Instance().InjectKey(virtualKey, true); }
void ProgramHarness::KeyUp(int virtualKey) { backend::headless::Instance().InjectKey(virtualKey, false); }

POINT ProgramHarness::Pointer() {
  POINT at = backend::headless::Instance().Pointer();
  ScreenToClient(ViewWindow(), &at);
  return at;
}

// Posted, not sent: the caller goes on at once and the window's own thread handles the close.
void ProgramHarness::Close() { PostMessageA(FrameWindow(), WM_CLOSE, 0, 0); }

Frame ProgramHarness::Screen() {
  const HWND frame = FrameWindow();
  if (!frame) return {};
  const auto surface = backend::headless::Instance().Surface(win32::user::SurfaceOf(frame));
  // Without a surface the frame is empty, and Pixel throws on it, since it reads with at().
  return surface ? surface->pixels : Frame{};
}

bool ProgramHarness::WaitForScreen(const std::function<bool(const Frame&)>& condition,
                                   std::chrono::milliseconds patience) {
  const HWND frame = FrameWindow();
  if (!frame) return false;
  auto& display = backend::headless::Instance();
  const auto shown = display.Surface(win32::user::SurfaceOf(frame));
  if (!shown) return false;
  // The frame's surface among the display's (a drawn message box has one too):
  // the one with its place and title.
  const RECT bounds = shown->bounds;
  // Place and title are copied once, before the wait: a frame that moves or is renamed meanwhile
  // no longer matches.
  const std::string title = shown->title;
  const auto isFrame = [&](const backend::headless::SurfaceRecord& r) {
    return r.bounds.left == bounds.left && r.bounds.top == bounds.top && r.bounds.right == bounds.right &&
           r.bounds.bottom == bounds.bottom && r.title == title;
  };
  return display.AwaitSurface(
             [&](const backend::headless::SurfaceRecord& r) {
               // The size is tested first, so the condition may index any of the 307200 pixels.
               return isFrame(r) && r.pixels.size() >= 640u * 480u && condition(r.pixels);
             },
             static_cast<DWORD>(patience.count())) != 0;
}

}  // namespace test

// C linkage and default visibility keep the plain name exported, which is how the profile's ENTRY
// refers to it.
extern "C" __attribute__((visibility("default"))) int ProgramHarnessProc(VRN::CScenario* parent) {
  test::TProgram main(parent);
  main.Start(parent->GetStartParam(), false, true);
  return 0;
}
