#include "game/runtime/story_harness.h"

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/window/view.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_pictures.h"
#include "game/shell/win_main.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"

namespace {

struct StoryProbe {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;
  bool done = false;
  HWND frame = nullptr;
  std::function<void(CMainScenario&)> scene;
};
StoryProbe probe;

class TStory : public CMainScenario {
 public:
  using CMainScenario::CMainScenario;
  int Body() override {
    // The stage lives as long as the process: input an earlier story left pending goes.
    VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
    poller.WaitCancel(0, 1);
    poller.WaitConfirm(0, 1);
    poller.WaitNavigation(0, 1);
    VRN::CLayerControlViewport& viewport = GetStage().viewport;
    viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
    viewport.Invalidate(nullptr, 1, 1);
    {
      std::lock_guard guard(probe.lock);
      probe.frame = ::GetParent(FindView()->GetHandle());
      probe.started = true;
    }
    probe.changed.notify_all();
    probe.scene(*this);
    {
      std::lock_guard guard(probe.lock);
      probe.done = true;
    }
    probe.changed.notify_all();
    return VRN::CScenario::Body();  // no modes after the scene: waits to be closed
  }
};

HWND FrameWindow() {
  std::lock_guard guard(probe.lock);
  return probe.frame;
}

POINT ScreenPoint(int x, int y) {
  RECT bounds{};
  GetWindowRect(FrameWindow(), &bounds);
  return POINT{bounds.left + x, bounds.top + y};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int StoryProbeProc(VRN::CScenario* parent) {
  TStory main(parent);
  main.Start(parent->GetStartParam(), false, true);
  return 0;
}

namespace test {

StoryHarness::StoryHarness() {
  std::filesystem::current_path(directory_.Host());
  // The profile is named after the program.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").stem().string();
  directory_.Write(program + ".ini", "[STARTUP]\nENTRY=StoryProbeProc\n");
  WriteStoryPictures(directory_);
  backend::headless::Instance().TakeShownMessageBoxes();
}

StoryHarness::~StoryHarness() {
  GameState& state = GetGameState();
  state.skipMode = false;
  state.resuming = false;
  state.clickCompletes = false;
}

void StoryHarness::Play(std::function<void(CMainScenario&)> scene, std::function<void()> player) {
  {
    std::lock_guard guard(probe.lock);
    probe.started = probe.done = false;
    probe.scene = std::move(scene);
  }
  std::thread user([&] {
    std::unique_lock guard(probe.lock);
    probe.changed.wait_for(guard, std::chrono::seconds(60), [] { return probe.started; });
    guard.unlock();
    // The pointer rests inside the window, over no control: outside it, the
    // view's leave tracking would put out a button that the keys had lit.
    Move(639, 479);
    if (player) player();
    guard.lock();
    probe.changed.wait_for(guard, std::chrono::seconds(60), [] { return probe.done; });
    const HWND frame = probe.frame;
    guard.unlock();
    PostMessageA(frame, WM_CLOSE, 0, 0);
  });
  char commandLine[] = "";
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT), 0);
  user.join();
  std::lock_guard guard(probe.lock);
  EXPECT_TRUE(probe.done) << "the scene ran to its end";
}

Frame StoryHarness::Screen() {
  const auto surface = backend::headless::Instance().Surface(win32::user::SurfaceOf(FrameWindow()));
  return surface ? surface->pixels : Frame{};
}

bool StoryHarness::WaitForScreen(const std::function<bool(const Frame&)>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    const test::Frame frame = Screen();
    if (frame.size() >= 640u * 480u && condition(frame)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void StoryHarness::PressKey(int virtualKey) {
  backend::headless::Instance().InjectKey(virtualKey, true);
  backend::headless::Instance().InjectKey(virtualKey, false);
}

void StoryHarness::Move(int x, int y) { backend::headless::Instance().InjectPointer(ScreenPoint(x, y)); }

void StoryHarness::Click(bool left, int x, int y) {
  const POINT at = ScreenPoint(x, y);
  const backend::Button button = left ? backend::Button::Left : backend::Button::Right;
  backend::headless::Instance().InjectPointer(at);
  backend::headless::Instance().InjectButton(button, true, at);
  backend::headless::Instance().InjectButton(button, false, at);
}

}  // namespace test
