// The top-level window walk. The layer has no windows yet, so every walk is
// empty and every handle is invalid; the window system fills these in.
#include "platform/win32/kernel/errors.h"

HWND WINAPI GetTopWindow(HWND) { return nullptr; }

HWND WINAPI GetWindow(HWND, UINT) { return win32::Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{}); }

BOOL WINAPI IsWindowVisible(HWND) { return FALSE; }

DWORD WINAPI GetWindowThreadProcessId(HWND, LPDWORD processId) {
  if (processId) *processId = 0;
  return win32::Fail(ERROR_INVALID_WINDOW_HANDLE, DWORD{0});
}

int WINAPI GetWindowTextA(HWND, LPSTR buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return win32::Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
}
