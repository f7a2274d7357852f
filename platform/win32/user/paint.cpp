// Update areas and paint messages. A window's update area is kept as the
// rectangle that bounds everything invalidated since it was last painted.
#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/window_pixels.h"

using namespace win32;
using namespace win32::user;

namespace {

RECT ClientOf(const Window& window) { return RECT{0, 0, window.Width(), window.Height()}; }

}  // namespace

namespace win32::user {

// The origin is the window's place in its top-level window's framebuffer; the visible part is in
// the window's own coordinates.
std::optional<DrawTarget> DrawTargetOf(HWND handle) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window) return std::nullopt;
  Window* topLevel = Find(TopLevelOf(handle));
  const POINT screen = ClientOrigin(*window);
  const POINT origin{screen.x - topLevel->rect.left, screen.y - topLevel->rect.top};
  RECT visible = ClientOf(*window);
  for (Window* ancestor = Find(window->parent); ancestor; ancestor = Find(ancestor->parent)) {
    const POINT at = ClientOrigin(*ancestor);
    RECT inAncestor = ClientOf(*ancestor);
    // Moves the ancestor's area into this window's coordinates. A child 80 wide at x 50 in a
    // parent 100 wide sees the parent as -50 to 50, leaving 0 to 50 visible.
    OffsetRect(&inAncestor, at.x - screen.x, at.y - screen.y);
    IntersectRect(&visible, &visible, &inAncestor);
  }
  return DrawTarget{topLevel->framebuffer, origin, visible};
}

// Reads and clears under one lock, so an invalidation made during painting starts a new area and
// is not lost. On false the outputs are untouched.
bool TakeUpdate(HWND handle, RECT& area, bool& erase) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window || IsRectEmpty(&window->update)) return false;
  area = window->update;
  erase = window->erase;
  SetRectEmpty(&window->update);
  window->erase = false;
  return true;
}

void PresentWindow(HWND handle) {
  std::shared_ptr<Framebuffer> framebuffer;
  backend::SurfaceId surface = 0;
  {
    std::lock_guard guard(UserLock());
    Window* topLevel = Find(TopLevelOf(handle));
    if (!topLevel || !topLevel->surface) return;
    framebuffer = topLevel->framebuffer;
    surface = topLevel->surface;
  }
  // UserLock is already released, so a slow present holds up only users of these pixels; the
  // shared pointer keeps them alive if the window goes.
  std::lock_guard pixels(framebuffer->lock);
  backend::Current().Present(surface, framebuffer->pixels.data(), framebuffer->width, framebuffer->height);
}

}  // namespace win32::user

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    const RECT client = ClientOf(*window);
    RECT area = client;
    if (rect) IntersectRect(&area, rect, &client);
    // Nothing inside the client area to repaint: success, without waking the thread.
    if (IsRectEmpty(&area)) return TRUE;
    // The bounding rectangle can grow well past its parts: (0,0,10,10) and (90,90,100,100) give
    // (0,0,100,100).
    UnionRect(&window->update, &window->update, &area);
    // Once asked for, erasing stays due until the area is taken or validated.
    window->erase = window->erase || erase;
    queue = QueueOf(window->threadId);
  }
  Notify(queue);
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  // The update area is one rectangle: it is cleared once a validation covers it.
  RECT covered{};
  // The union equals rect only when rect covers the whole update area. Validating (0,0,15,15)
  // against (10,10,20,20) gives (0,0,20,20), so the area stays as it was.
  if (!rect || (UnionRect(&covered, rect, &window->update) && EqualRect(&covered, rect))) {
    SetRectEmpty(&window->update);
    window->erase = false;
  }
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
  std::lock_guard guard(UserLock());
  Window* window = Find(handle);
  if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
  if (rect) *rect = window->update;
  return IsRectEmpty(&window->update) ? FALSE : TRUE;
}

BOOL WINAPI UpdateWindow(HWND handle) {
  bool needsPaint = false;
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    needsPaint = !IsRectEmpty(&window->update) && IsVisibleChain(*window);
  }
  // Sent directly, ahead of anything posted, and only after the lock's scope has closed, as the
  // procedure runs inside this call.
  if (needsPaint) SendMessageA(handle, WM_PAINT, 0, 0);
  return TRUE;
}
