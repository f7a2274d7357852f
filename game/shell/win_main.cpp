/*
 * Starts the program, opens its windows and runs the message loop until it ends. The checks for
 * the medium and for a running copy come before any window is created, so a start that gives way
 * to another copy shows nothing. The frame's handle is shared only while the loop runs, which is
 * how a second start finds the first.
 */
#include "game/shell/win_main.h"

#include "engine/window/error_report.h"
#include "engine/window/message_loop.h"
#include "engine/window/placement.h"
#include "engine/window/handler_full_screen_changer.h"
#include "game/shell/frame_window.h"
#include "game/shell/launch_options.h"
#include "game/shell/primary_scenario.h"
#include "game/shell/relaunch.h"
#include "game/shell/view_window.h"

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;

void RelaunchFromMedium(LPCSTR commandLine) {
  char program[512] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  if (IsMediumStart(program, commandLine) && StartInstalledCopy()) ExitProcess(0);
}

// Brings the running copy's frame forward; true when a copy runs.
bool HandOverToRunningCopy() {
  const HWND running = GetSharedFrameWindow();
  // A stored handle may outlast its window, for instance after a crash, so it is tested before
  // use.
  if (!running || !IsWindow(running)) return false;
  if (IsIconic(running))
    ShowWindow(running, SW_RESTORE);
  else
    SetForegroundWindow(running);
  return true;
}

void CreateWindows(CFrameWindow& frame, CViewWindow& view, CFrameMenu& menu, int showCommand) {
  // The order matters: the frame takes the menu's handle, and the view takes the frame's as its
  // parent.
  menu.Create();
  frame.Create(nullptr, nullptr, nullptr, menu.GetHandle());
  view.Create(nullptr, nullptr, frame.GetHandle());
  // With no input context the input method stays out of both windows, and keys arrive as plain key
  // messages.
  ImmAssociateContext(view.GetHandle(), nullptr);
  ImmAssociateContext(frame.GetHandle(), nullptr);
  VRN::SetClientSize(frame.GetHandle(), kClientWidth, kClientHeight);
  VRN::CenterWindow(frame.GetHandle());
  ShowWindow(view.GetHandle(), SW_SHOW);
  ShowWindow(frame.GetHandle(), showCommand);
  // As if the reader pressed the full-screen key at once.
  if (GetLaunchOptions().fullScreen == true)
    PostMessageA(frame.GetHandle(), WM_COMMAND, MAKEWPARAM(VRN::CWindowHandlerFullScreenChanger::kToggleCommand, 1), 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
  VRN::InstallFailureReport();
  // Torn down in reverse order: menu, view, frame, then the scenario is stopped.
  CPrimaryScenario primary;
  CFrameWindow frame;
  CViewWindow view;
  CFrameMenu menu;

  RelaunchFromMedium(commandLine);
  if (HandOverToRunningCopy()) return 0;
  CreateWindows(frame, view, menu, showCommand);
  // This one test also covers the frame, since a child window cannot be created without its
  // parent.
  if (!view.GetHandle()) return 0;
  // The view has to be bound before the start, because the scenario then runs on its own thread
  // and may use it at once.
  primary.BindView(&view);
  primary.Start(0, true, true);
  SetSharedFrameWindow(frame.GetHandle());
  const int exitCode = VRN::RunMessageLoop();
  SetSharedFrameWindow(nullptr);
  return exitCode;
}
