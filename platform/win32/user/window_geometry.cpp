// Window rectangles, moves and sizes, coordinate conversion and hit testing.
// Windows have no non-client area: a window's rectangle is its client area.
#include <algorithm>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Moves and sizes windows, converts points between windows and the screen, and finds the window
// under a point. A move runs in stages: SetWindowPos proposes it to the window procedure, Apply
// writes the result to the record under UserLock, and the surface, repaint and notification follow
// from the two Placement snapshots once the lock is released. Top-level rectangles are in screen
// coordinates and child rectangles in their parent's, so conversions start from ClientOrigin and
// hit testing shifts the point at each level. Sibling lists run from the topmost window down.
struct Placement {
  RECT rect{};
  bool topLevel = false;
  bool visible = false;
  backend::SurfaceId surface = 0;
};

void Restack(std::vector<HWND>& siblings, HWND window, HWND insertAfter) {
  std::erase(siblings, window);
  if (insertAfter == HWND_BOTTOM) {
    siblings.push_back(window);
    return;
  }
  auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
  // HWND_TOP, or a handle that is not among the siblings, is not found and puts the window in
  // front. From A, B, C, placing C after A gives A, C, B; taking C out first keeps it from
  // appearing twice.
  siblings.insert(at == siblings.end() ? siblings.begin() : at + 1, window);
}

// Applies a position to the record; answers what the backend and the messages need.
bool Apply(const WINDOWPOS& position, Placement& before, Placement& after) {
  std::lock_guard guard(UserLock());
  Window* window = Find(position.hwnd);
  if (!window) return false;
  before = Placement{window->rect, window->IsTopLevel(), (window->style & WS_VISIBLE) != 0, window->surface};
  window->rect = RECT{position.x, position.y, position.x + position.cx, position.y + position.cy};
  if (!(position.flags & SWP_NOZORDER)) {
    if (window->IsTopLevel())
      Restack(TheDesktop().topLevel, position.hwnd, position.hwndInsertAfter);
    else if (Window* parent = Find(window->parent))
      Restack(parent->children, position.hwnd, position.hwndInsertAfter);
  }
  if (window->framebuffer) {
    // The pixel lock is taken inside UserLock. Code that needs both must keep this order or risk a
    // deadlock.
    std::lock_guard pixels(window->framebuffer->lock);
    window->framebuffer->Resize(position.cx, position.cy);
  }
  // Only the rectangle differs between the snapshots; visibility and surface are those found on
  // entry.
  after = before;
  after.rect = window->rect;
  return true;
}

// The deepest visible, enabled window of `window`'s tree at a point in its parent's coordinates.
HWND ChildAt(const Window& window, POINT point) {
  // Children's rectangles are relative to this window: with its corner at (100, 50), the point
  // (130, 90) becomes (30, 40).
  const POINT inside{point.x - window.rect.left, point.y - window.rect.top};
  for (HWND child : window.children) {
    Window* c = Find(child);
    if (!c || !(c->style & WS_VISIBLE) || !PtInRect(&c->rect, inside)) continue;
    // A disabled child still covers what lies beneath it, so its parent takes the point and lower
    // siblings are not tried.
    if (c->style & WS_DISABLED) return window.handle;
    return ChildAt(*c, inside);
  }
  return window.handle;
}

}  // namespace

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window || !rect) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  *rect = RECT{0, 0, window->Width(), window->Height()};
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window || !rect) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  // A child's own rectangle is relative to its parent, so the screen position has to come from
  // ClientOrigin.
  const POINT origin = ClientOrigin(*window);
  *rect = RECT{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
  return TRUE;
}

// UserLock is held only for short lookups, never across the messages, because a window procedure
// may call back into these functions or destroy the window. Apply therefore looks the handle up
// again and fails if it has gone.
BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    // Fills in the current values, so the handler of WM_WINDOWPOSCHANGING sees a complete position
    // and Apply can write it without looking at these flags.
    if (flags & SWP_NOMOVE) position.x = window->rect.left, position.y = window->rect.top;
    if (flags & SWP_NOSIZE) position.cx = window->Width(), position.cy = window->Height();
  }
  position.cx = std::max(position.cx, 0);
  position.cy = std::max(position.cy, 0);
  // The handler may edit the position in place; Apply uses whatever it leaves there.
  SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  Placement before, after;
  if (!Apply(position, before, after)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  // Compares the rectangles rather than the flags, as the handler may have changed the request or
  // the new place may equal the old. The flags set below tell WM_WINDOWPOSCHANGED what really
  // changed.
  const bool moved = before.rect.left != after.rect.left || before.rect.top != after.rect.top;
  const bool sized = before.rect.right - before.rect.left != after.rect.right - after.rect.left ||
                     before.rect.bottom - before.rect.top != after.rect.bottom - after.rect.top;
  if (!moved) position.flags |= SWP_NOMOVE;
  if (!sized) position.flags |= SWP_NOSIZE;
  if (flags & SWP_SHOWWINDOW) ShowWindow(handle, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(handle, SW_HIDE);
  // Child windows have no surface of their own and skip this.
  if (after.surface && (moved || sized)) backend::Current().SetSurfaceBounds(after.surface, after.rect);
  if (sized && !(flags & SWP_NOREDRAW)) InvalidateRect(handle, nullptr, TRUE);
  SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  if (after.topLevel && after.visible && !(flags & SWP_NOACTIVATE)) Activate(handle);
  return TRUE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  // The null handle would mean HWND_TOP, but SWP_NOZORDER keeps it from being used.
  return SetWindowPos(handle, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// With no non-client area, the window rectangle equals the client rectangle and stays as it is.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD, BOOL, DWORD) { return rect ? TRUE : FALSE; }

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window || !point) return FALSE;
  const POINT origin = ClientOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window || !point) return FALSE;
  const POINT origin = ClientOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // A null handle stands for the screen and adds nothing. From a window at (100, 50) to one at
  // (40, 20) the offset is (60, 30).
  POINT offset{0, 0};
  {
    std::lock_guard guard(UserLock());
    Window* source = Find(from);
    Window* target = Find(to);
    if ((from && !source) || (to && !target)) return Fail(ERROR_INVALID_WINDOW_HANDLE, 0);
    if (source) offset = ClientOrigin(*source);
    if (target) {
      const POINT origin = ClientOrigin(*target);
      offset.x -= origin.x;
      offset.y -= origin.y;
    }
  }
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += offset.x;
    points[i].y += offset.y;
  }
  // Each word keeps the low 16 bits, so a negative offset reads correctly only as a signed short.
  return MAKELONG(static_cast<WORD>(offset.x), static_cast<WORD>(offset.y));
}

HWND WINAPI WindowFromPoint(POINT point) {
  std::lock_guard guard(UserLock());
  for (HWND handle : TheDesktop().topLevel) {
    Window* window = Find(handle);
    // A disabled or minimized top-level window is passed over and the search goes on beneath it,
    // unlike a disabled child, which ends the search in ChildAt.
    if (!window || (window->style & (WS_MINIMIZE | WS_DISABLED)) || !(window->style & WS_VISIBLE) ||
        !PtInRect(&window->rect, point))
      continue;
    return ChildAt(*window, point);
  }
  return nullptr;
}
