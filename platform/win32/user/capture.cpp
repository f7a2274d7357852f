// Mouse capture: one window of the desktop receives every pointer message.
#include <utility>

#include "platform/win32/user/window_system.h"

using namespace win32::user;

namespace {

// The lock ends with this function, so callers notify the old window without holding it.
HWND ExchangeCapture(HWND window) {
  std::lock_guard guard(UserLock());
  return std::exchange(TheDesktop().capture, window);
}

// A window that takes the capture again is not told that it lost it, nor is one that no longer
// exists.
void NotifyLoser(HWND previous, HWND window) {
  if (previous && previous != window && IsWindow(previous))
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
}

}  // namespace

HWND WINAPI SetCapture(HWND window) {
  // An invalid window leaves the present capture as it is.
  if (!IsWindow(window)) return nullptr;
  const HWND previous = ExchangeCapture(window);
  NotifyLoser(previous, window);
  return previous;
}

BOOL WINAPI ReleaseCapture() {
  NotifyLoser(ExchangeCapture(nullptr), nullptr);
  return TRUE;
}

HWND WINAPI GetCapture() {
  std::lock_guard guard(UserLock());
  return TheDesktop().capture;
}
