#include "mode_program.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/window/view.h"
#include "game/runtime/game_state.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/stage.h"
#include "game/shell/win_main.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"
#include "screen_pictures.h"

namespace {

struct ModeProbe {
  std::function<void(CMainScenario&)> screen;
  modetest::Observed<HWND> view;
  modetest::Observed<bool> done;
  modetest::Outcome outcome;
};
ModeProbe probe;

class TModeProbe : public CMainScenario {
 public:
  using CMainScenario::CMainScenario;
  int Body() override {
    VRN::CLayerControlViewport& viewport = GetStage().viewport;
    viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
    viewport.Invalidate(nullptr, 1, 1);
    VRN::CView* view = FindView();
    probe.view.Publish(view ? view->GetHandle() : nullptr);
    try {
      probe.screen(*this);
      probe.outcome.returned = true;
    } catch (CScenarioLoadException&) {
      probe.outcome.loaded = true;
    }
    probe.done.Publish(true);
    return 0;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int ModeProbeProc(VRN::CScenario* parent) {
  TModeProbe main(parent);
  main.Start(parent->GetStartParam(), false, true);
  return 0;
}

namespace modetest {

ModeProgram::ModeProgram() {
  std::filesystem::current_path(directory_.Host());
  backend::headless::Instance().TakeShownMessageBoxes();
  WriteProfile("");
  directory_.Write("SYSTEM/TEXT.PSD", test::TextPicture());
  directory_.Write("SYSTEM/WAIT.PSD", test::WaitPicture());
}

ModeProgram::~ModeProgram() { backend::headless::Instance().TakeShownMessageBoxes(); }

void ModeProgram::WriteProfile(const std::string& sections, const std::string& startupKeys) {
  directory_.Write("game_tests.ini", "[STARTUP]\nENTRY=ModeProbeProc\n" + startupKeys + sections);
}

Outcome ModeProgram::Run(std::function<void(CMainScenario&)> screen, std::function<void()> user) {
  probe.screen = std::move(screen);
  probe.view.Publish(nullptr);
  probe.done.Publish(false);
  probe.outcome = Outcome{};
  std::thread player([&] {
    if (!probe.view.WaitFor([](HWND view) { return view != nullptr; })) {
      ADD_FAILURE() << "the view never appeared: the user does not play";
      return;
    }
    // The pointer rests inside the view, over no control: outside it, the view's
    // leave tracking would put out a button that the keys had lit.
    backend::headless::Instance().InjectPointer(OnScreen(POINT{639, 479}));
    user();
    if (!probe.done.WaitFor([](bool done) { return done; })) {
      ADD_FAILURE() << "the screen is still open: closing the program";
      PostMessageA(GetParent(probe.view.Get()), WM_CLOSE, 0, 0);
    }
  });
  char commandLine[] = "";
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT), 0);
  player.join();
  return probe.outcome;
}

POINT ModeProgram::OnScreen(POINT client) const {
  ClientToScreen(probe.view.Get(), &client);
  return client;
}

void ModeProgram::Click(POINT client) {
  const POINT at = OnScreen(client);
  auto& display = backend::headless::Instance();
  display.InjectPointer(at);
  display.InjectButton(backend::Button::Left, true, at);
  display.InjectButton(backend::Button::Left, false, at);
}

void ModeProgram::RightClick(POINT client) {
  const POINT at = OnScreen(client);
  auto& display = backend::headless::Instance();
  display.InjectPointer(at);
  display.InjectButton(backend::Button::Right, true, at);
  display.InjectButton(backend::Button::Right, false, at);
}

void ModeProgram::Close() { PostMessageA(GetParent(probe.view.Get()), WM_CLOSE, 0, 0); }

std::vector<std::uint32_t> ModeProgram::Screen() const {
  const auto surface = backend::headless::Instance().Surface(win32::user::SurfaceOf(GetParent(probe.view.Get())));
  return surface ? surface->pixels : std::vector<std::uint32_t>{};
}

void ModeProgram::Press(int virtualKey) {
  auto& display = backend::headless::Instance();
  display.InjectKey(virtualKey, true);
  display.InjectKey(virtualKey, false);
}

}  // namespace modetest
