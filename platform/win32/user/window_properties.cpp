// Window identity and properties: validity, parent, thread, the long values
// (style, procedure, user data) and the window text.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/shared_frame_window.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

// Answers questions about a window's identity and reads or changes the values in its record. Each
// function looks the handle up under UserLock and reports an invalid handle through Fail or a
// false result. Only the validity check knows the remote handle of another running copy, and asks
// that copy whether it still answers; the others look in this process's records. Setting the text
// is the one change that goes through the window procedure, while the long values are written
// straight to the record.
BOOL WINAPI IsWindow(HWND window) {
  if (remote::IsRemoteWindow(window)) return remote::IsAlive(window) ? TRUE : FALSE;
  std::lock_guard guard(UserLock());
  return Find(window) ? TRUE : FALSE;
}

BOOL WINAPI IsChild(HWND parent, HWND window) {
  std::lock_guard guard(UserLock());
  return parent && IsDescendant(parent, window) ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND window) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
  // Null for a top-level window too, so a null result alone does not mean failure.
  return found->parent;
}

DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) {
    if (processId) *processId = 0;
    return Fail(ERROR_INVALID_WINDOW_HANDLE, DWORD{0});
  }
  // The records hold only windows created in this process, so its own id is the answer.
  if (processId) *processId = GetCurrentProcessId();
  return found->threadId;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, LONG_PTR{0});
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(found->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(found->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(found->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(found->instance);
    case GWLP_ID: return found->id;
    case GWLP_USERDATA: return found->userData;
  }
  return Fail(ERROR_INVALID_PARAMETER, LONG_PTR{0});
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, LONG_PTR{0});
  // The previous value may rightly be zero. Clearing the error first lets a caller tell that from
  // a failure by checking GetLastError.
  SetLastError(ERROR_SUCCESS);
  switch (index) {
    // Swaps in the new value and returns the old one. Only the record changes: setting WS_VISIBLE
    // here neither shows the window nor sends a message.
    case GWL_STYLE: return static_cast<LONG_PTR>(std::exchange(found->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(std::exchange(found->exStyle, static_cast<DWORD>(value)));
    case GWLP_WNDPROC:
      if (!value) return Fail(ERROR_INVALID_PARAMETER, LONG_PTR{0});
      // The caller gets the previous procedure back and can pass on the messages it does not
      // handle.
      return reinterpret_cast<LONG_PTR>(std::exchange(found->procedure, reinterpret_cast<WNDPROC>(value)));
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(std::exchange(found->instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_ID: return std::exchange(found->id, value);
    case GWLP_USERDATA: return std::exchange(found->userData, value);
  }
  return Fail(ERROR_INVALID_PARAMETER, LONG_PTR{0});
}

// Keeps only the low 32 bits, so procedures and other pointers need the Ptr form in a 64-bit
// build.
LONG WINAPI GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }

LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
  // Done before the lookup, so the caller has an empty string even when the handle is invalid.
  if (buffer && size > 0) buffer[0] = '\0';
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  if (!buffer || size <= 0) return 0;
  // The text is cut to leave room for the terminator: "Player" with a size of 4 gives "Pla" and
  // returns 3.
  const int length = std::min(static_cast<int>(found->text.size()), size - 1);
  std::memcpy(buffer, found->text.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

int WINAPI GetWindowTextLengthA(HWND window) {
  std::lock_guard guard(UserLock());
  Window* found = Find(window);
  if (!found) return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
  return static_cast<int>(found->text.size());
}

// Sends WM_SETTEXT instead of writing the record, so a window procedure can act on the new text or
// refuse it. UserLock is not held here while the message runs.
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsWindow(window)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}
