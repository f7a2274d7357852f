// Show states, enabling, activation and focus. One window of the desktop is
// active (the foreground window); the focus window is part of each thread's input
// state, so threads attached to the window thread see it too.
#include <algorithm>

#include "platform/backend/preferences.h"
#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/input_state.h"
#include "platform/win32/user/min_max_info.h"
#include "platform/win32/user/shared_frame_window.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Changes how windows are shown, enabled, activated and focused, and tells both their procedures
// and the backend surface. ShowWindow takes a snapshot of the window, runs the hide, minimise,
// restore or maximise steps against it, and ends in Activate where the command calls for it. Style
// bits and the active handle change under UserLock; messages and backend calls follow once it is
// released, because a window procedure may call straight back into these functions. Focus is kept
// apart from the active window, per thread, in the input state.
struct ShowInfo {
  bool visible = false;
  bool iconic = false;
  bool zoomed = false;
  bool topLevel = false;
  backend::SurfaceId surface = 0;
  SIZE size{};
};

bool ReadShowInfo(HWND handle, ShowInfo& info) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window) return false;
  info = ShowInfo{(window->style & WS_VISIBLE) != 0,
                  (window->style & WS_MINIMIZE) != 0,
                  (window->style & WS_MAXIMIZE) != 0,
                  window->IsTopLevel(),
                  window->surface,
                  SIZE{window->Width(), window->Height()}};
  return true;
}

// Looks the window up again on each call, since a message handler may have destroyed it in
// between; a missing window is ignored. A bit in both masks ends up cleared.
void ChangeStyle(HWND handle, DWORD set, DWORD clear) {
  std::lock_guard guard(UserLock());
  if (Window* window = Find(handle)) window->style = (window->style | set) & ~clear;
}

void SetSurfaceState(const ShowInfo& info, backend::SurfaceState state) {
  if (info.surface) backend::Current().SetSurfaceState(info.surface, state);
}

// The highest visible top-level window other than `leaving`, or null.
HWND NextActive(HWND leaving) {
  std::lock_guard guard(UserLock());
  // The list is in z-order, top first, so the first match is the highest. The lock is released on
  // return, before the caller passes the result to Activate, which takes it again.
  for (HWND candidate : TheDesktop().topLevel) {
    Window* window = Find(candidate);
    if (candidate != leaving && window && (window->style & WS_VISIBLE) && !(window->style & WS_MINIMIZE))
      return candidate;
  }
  return nullptr;
}

bool IsActive(HWND handle) {
  std::lock_guard guard(UserLock());
  return TheDesktop().active == handle;
}

void Hide(HWND handle, const ShowInfo& info) {
  SendMessageA(handle, WM_SHOWWINDOW, FALSE, 0);
  ChangeStyle(handle, 0, WS_VISIBLE);
  SetSurfaceState(info, backend::SurfaceState::Hidden);
  // Asked only now, because the WM_SHOWWINDOW handler may already have activated another window.
  if (IsActive(handle)) Activate(NextActive(handle));
}

// The reader's preference may silence the program while its window is down.
void Minimize(HWND handle, const ShowInfo& info) {
  // The style is set before activation moves on, so that Activate finds WS_MINIMIZE and reports
  // this window as minimised in the high word of its WM_ACTIVATE.
  ChangeStyle(handle, WS_MINIMIZE, 0);
  SetSurfaceState(info, backend::SurfaceState::Minimized);
  if (info.surface && backend::PausesWhenMinimised()) backend::Current().Audio().Pause(true);
  SendMessageA(handle, WM_SIZE, SIZE_MINIMIZED, 0);
  if (IsActive(handle)) Activate(NextActive(handle));
}

// A window minimised from its maximised state comes back maximised.
void Restore(HWND handle, const ShowInfo& info) {
  ChangeStyle(handle, 0, WS_MINIMIZE);
  SetSurfaceState(info, backend::SurfaceState::Shown);
  if (info.surface) backend::Current().Audio().Pause(false);
  // WS_MAXIMIZE survives minimising, and Minimize leaves the rectangle alone, so the snapshot
  // still holds the right state and size.
  SendMessageA(handle, WM_SIZE, info.zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(info.size.cx, info.size.cy));
  InvalidateRect(handle, nullptr, TRUE);
}

// SWP_NOZORDER makes SetWindowPos ignore the null insert-after handle, which would otherwise mean
// the top. SWP_NOACTIVATE leaves activation to the end of ShowWindow.
constexpr UINT kStateMove = SWP_NOZORDER | SWP_NOACTIVATE;

// The window keeps its normal rectangle and takes the size and position its
// limits give a maximised window.
void Maximize(HWND handle) {
  const MINMAXINFO limits = QueryMinMaxInfo(handle);
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return;
    // Must be saved before SetWindowPos replaces the rectangle, or Unmaximize would have nothing
    // to go back to.
    window->normalRect = window->rect;
    window->style |= WS_MAXIMIZE;
  }
  SetWindowPos(handle, nullptr, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x, limits.ptMaxSize.y,
               kStateMove);
}

void Unmaximize(HWND handle) {
  RECT normal{};
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return;
    normal = window->normalRect;
    window->style &= ~WS_MAXIMIZE;
  }
  // Turns edges back into a position and size: a normal rectangle of 100, 50, 740, 530 gives 640
  // by 480 at 100, 50.
  SetWindowPos(handle, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
               kStateMove);
}

}  // namespace

namespace win32::user {

void Activate(HWND handle) {
  HWND previous = nullptr;
  bool previousIconic = false;
  bool iconic = false;
  backend::SurfaceId surface = 0;
  DWORD previousThread = 0;
  {
    std::lock_guard guard(UserLock());
    Desktop& desktop = TheDesktop();
    previous = desktop.active;
    // Activating the active window again sends no messages, which also ends the recursion when a
    // WM_ACTIVATE handler activates its own window.
    if (previous == handle) return;
    Window* window = Find(handle);
    // A null handle goes on and leaves nothing active; a handle without a window changes nothing.
    if (handle && !window) return;
    desktop.active = handle;
    if (Window* old = Find(previous)) {
      previousIconic = (old->style & WS_MINIMIZE) != 0;
      previousThread = old->threadId;
    }
    if (window) {
      // Moves the window to the front of the z-order, which NextActive later searches from the
      // top.
      std::erase(desktop.topLevel, handle);
      desktop.topLevel.insert(desktop.topLevel.begin(), handle);
      iconic = (window->style & WS_MINIMIZE) != 0;
      surface = window->surface;
    }
  }
  // The lock has been released, so the previous window is checked again before it is sent
  // anything. It hears of the loss before the new window hears of its gain.
  if (previous && IsWindow(previous))
    SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, previousIconic), reinterpret_cast<LPARAM>(handle));
  if (handle) {
    if (surface) backend::Current().RaiseSurface(surface);
    SendMessageA(handle, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, iconic), reinterpret_cast<LPARAM>(previous));
  } else if (previousThread) {
    // Nothing active: the keyboard focus goes too.
    const HWND focus = input::FocusWindow(previousThread);
    input::SetFocusWindow(previousThread, nullptr);
    if (focus && IsWindow(focus)) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
  }
}

}  // namespace win32::user

BOOL WINAPI ShowWindow(HWND handle, int command) {
  if (remote::IsRemoteWindow(handle))
    return (command == SW_RESTORE ? remote::Restore(handle) : remote::Raise(handle)) ? TRUE : FALSE;
  ShowInfo info;
  // Everything below decides by this snapshot, not by the state that the steps leave behind. A
  // window that was both minimised and maximised therefore takes only the Restore step on
  // SW_RESTORE and stays maximised.
  if (!ReadShowInfo(handle, info)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  if (command == SW_HIDE) {
    if (info.visible) Hide(handle, info);
    return info.visible ? TRUE : FALSE;
  }
  if (!info.visible) {
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
    ChangeStyle(handle, WS_VISIBLE, 0);
    InvalidateRect(handle, nullptr, TRUE);
  }
  // A command in none of these groups, such as SW_SHOW, makes the window visible but leaves a
  // minimised one minimised.
  const bool minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
  const bool maximize = command == SW_SHOWMAXIMIZED;
  const bool restore = command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT;
  if (minimize && !info.iconic)
    Minimize(handle, info);
  else if ((restore || maximize) && info.iconic)
    Restore(handle, info);
  else if (!info.iconic)
    SetSurfaceState(info, backend::SurfaceState::Shown);
  // For a minimised window that was not maximised, SW_SHOWMAXIMIZED runs Restore first and then
  // this step.
  if (maximize && !info.zoomed)
    Maximize(handle);
  else if (restore && !info.iconic && info.zoomed)
    Unmaximize(handle);
  // Minimising is left out because Minimize has already handed activation on; activating here
  // would take it back.
  const bool activates = info.topLevel && !minimize && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
  if (activates) Activate(handle);
  return info.visible ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND handle) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  return window && IsVisibleChain(*window) ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND handle) {
  if (remote::IsRemoteWindow(handle)) return remote::IsIconic(handle) ? TRUE : FALSE;
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
  bool wasDisabled = false;
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    wasDisabled = (window->style & WS_DISABLED) != 0;
    window->style = enable ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
  }
  // True when nothing changed: enabling an enabled window compares false with false and returns
  // without WM_ENABLE. The result is the earlier disabled state, not success.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (!enable) {
    const HWND focus = GetFocus();
    // A disabled window must not keep the keyboard, and neither may its children, so the focus is
    // dropped before WM_ENABLE goes out.
    if (focus == handle || IsChild(handle, focus)) SetFocus(nullptr);
  }
  SendMessageA(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND handle) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI SetForegroundWindow(HWND handle) {
  if (remote::IsRemoteWindow(handle)) return remote::Raise(handle) ? TRUE : FALSE;
  HWND topLevel = nullptr;
  backend::SurfaceId surface = 0;
  {
    std::lock_guard guard(UserLock());
    // A child handle stands for its top-level window; an unknown handle gives null and the call
    // fails.
    topLevel = TopLevelOf(handle);
    if (Window* window = Find(topLevel)) surface = window->surface;
  }
  if (!topLevel) return FALSE;
  Activate(topLevel);
  // Activate returns early for the window that is already active, so its surface is raised here as
  // well.
  if (surface) backend::Current().RaiseSurface(surface);
  return TRUE;
}

HWND WINAPI GetForegroundWindow() {
  std::lock_guard guard(UserLock());
  return TheDesktop().active;
}

// The desktop keeps one active window for all threads, so both questions have the same answer.
HWND WINAPI GetActiveWindow() { return GetForegroundWindow(); }

HWND WINAPI SetActiveWindow(HWND handle) {
  const HWND previous = GetForegroundWindow();
  if (!IsWindow(handle)) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
  Activate(handle);
  return previous;
}

HWND WINAPI SetFocus(HWND handle) {
  // A null handle clears the calling thread's focus; otherwise the thread that owns the window is
  // the one whose focus changes.
  DWORD thread = GetCurrentThreadId();
  if (handle) {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
    thread = window->threadId;
  }
  const HWND previous = input::FocusWindow(thread);
  if (previous == handle) return previous;
  // Stored before the messages, so that a handler asking for the focus sees the new window. Each
  // message carries the other window in wParam.
  input::SetFocusWindow(thread, handle);
  if (previous && IsWindow(previous)) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
  if (handle) SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}
