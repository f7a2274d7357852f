// The system's default answers to the messages the program leaves unhandled.
#include <algorithm>
#include <cstring>

#include "platform/win32/user/min_max_info.h"
#include "platform/win32/user/window_system.h"

using namespace win32::user;

namespace {

// The text is stored under the user lock, while the backend is called after it. surface stays 0
// for a child window, so only a top-level window changes a title on the desktop; null text counts
// as empty.
LRESULT SetText(HWND handle, LPCSTR text) {
  backend::SurfaceId surface = 0;
  std::string title = text ? text : "";
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return FALSE;
    window->text = title;
    if (window->IsTopLevel()) surface = window->surface;
  }
  if (surface) backend::Current().SetSurfaceTitle(surface, title);
  return TRUE;
}

// Answers 1 only after filling. With no class brush it answers 0, which says that the background
// is still to be erased. Only the brush is fetched under the lock; the drawing happens outside it.
LRESULT EraseBackground(HWND handle, HDC dc) {
  HBRUSH brush = nullptr;
  {
    std::lock_guard guard(UserLock());
    if (Window* window = Find(handle)) brush = window->windowClass->description.hbrBackground;
  }
  if (!brush) return 0;
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT SetClassCursor(HWND handle, WPARAM wParam, LPARAM lParam) {
  // A child lets its parent choose first.
  const HWND parent = GetParent(handle);
  // A parent that uses this default asks its own parent in turn, so the outermost ancestor gets
  // the first choice. A nonzero answer ends the search.
  if (parent && SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The low word is the hit-test code; the class cursor applies to the client area alone.
  if (LOWORD(lParam) != HTCLIENT) return FALSE;
  HCURSOR cursor = nullptr;
  {
    std::lock_guard guard(UserLock());
    if (Window* window = Find(handle)) cursor = window->windowClass->description.hCursor;
  }
  if (!cursor) return FALSE;
  SetCursor(cursor);
  return TRUE;
}

// A new size stays within the window's tracking limits.
LRESULT PositionChanging(HWND handle, WINDOWPOS* position) {
  // A pure move, or a window whose style keeps no tracking limits, passes unchanged.
  if ((position->flags & SWP_NOSIZE) || !KeepsTrackingLimits(static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE))))
    return 0;
  const MINMAXINFO limits = QueryMinMaxInfo(handle);
  // The structure is edited in place, which is how the new size gets back to the sender: a width
  // of 50 under a minimum of 112 becomes 112.
  position->cx = std::clamp<int>(position->cx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
  position->cy = std::clamp<int>(position->cy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
  return 0;
}

WPARAM SizeKind(HWND handle) {
  // Minimized is tested first, so a window with both style bits reports SIZE_MINIMIZED.
  const auto style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  return (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// WM_MOVE and WM_SIZE are derived here, so a window procedure that handles WM_WINDOWPOSCHANGED
// without passing it on does not get them from this default. The move goes out before the size.
LRESULT PositionChanged(HWND handle, const WINDOWPOS* position) {
  if (!(position->flags & SWP_NOMOVE)) SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(position->x, position->y));
  if (!(position->flags & SWP_NOSIZE))
    SendMessageA(handle, WM_SIZE, SizeKind(handle), MAKELPARAM(position->cx, position->cy));
  return 0;
}

LRESULT SystemCommand(HWND handle, WPARAM command, LPARAM lParam) {
  // The low four bits of a system command are not part of its identity: 0xF063 is still SC_CLOSE,
  // 0xF060.
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessageA(handle, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(handle, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(handle, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(handle, SW_RESTORE); break;
    case SC_HOTKEY: SetForegroundWindow(reinterpret_cast<HWND>(lParam)); break;
  }
  return 0;
}

LRESULT CopyText(HWND handle, WPARAM size, LPSTR buffer) { return GetWindowTextA(handle, buffer, static_cast<int>(size)); }

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A zero answer to WM_NCCREATE would make the creation of the window fail.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // The pair draws nothing but marks the window as painted; without it WM_PAINT would keep
      // coming back.
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(handle, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: return SetText(handle, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return CopyText(handle, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return GetWindowTextLengthA(handle);
    case WM_SETCURSOR: return SetClassCursor(handle, wParam, lParam);
    case WM_MOUSEACTIVATE: {
      const HWND parent = GetParent(handle);
      // The parent may decide first; when it has no answer, or there is no parent, the click
      // activates the window.
      const LRESULT answer = parent ? SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam) : 0;
      return answer ? answer : MA_ACTIVATE;
    }
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimized, and then it does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(handle);
      return 0;
    case WM_SYSCOMMAND: return SystemCommand(handle, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Alt+F4 goes the long way, through WM_SYSCOMMAND and WM_CLOSE to DestroyWindow, so the
      // program can step in at either message.
      if (wParam == VK_F4) PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_WINDOWPOSCHANGING: return PositionChanging(handle, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED: return PositionChanged(handle, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_NCHITTEST: return HTCLIENT;
    case WM_NCACTIVATE:
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
  }
  // Zero is the answer for any message not listed above.
  return 0;
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}
