// Creating and destroying windows. A top-level window gets a display surface and
// a framebuffer for its client area; it has no non-client area, so its window
// rectangle is its client rectangle.
#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/icons.h"
#include "platform/win32/user/input_events.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// Default placement of top-level windows: cascaded over the work area.
RECT DefaultRect(const RECT& work, int x, int y, int width, int height, std::size_t cascade) {
  // Starts again at the corner after eight steps: with ten windows open, the offset is 2 * 24 = 48
  // pixels.
  const int step = static_cast<int>(cascade % 8) * 24;
  // A default x decides y as well, and a default width the height; the caller's y or height is
  // then ignored. A work area of 1920 by 1080 gives a window of 1440 by 810.
  if (x == CW_USEDEFAULT) {
    x = work.left + step;
    y = work.top + step;
  }
  if (width == CW_USEDEFAULT) {
    width = (work.right - work.left) * 3 / 4;
    height = (work.bottom - work.top) * 3 / 4;
  }
  return RECT{x, y, x + width, y + height};
}

// Children have no cascade: a default position is the parent's corner and a default size is empty.
RECT ChildRect(int x, int y, int width, int height) {
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  return RECT{x, y, x + width, y + height};
}

// Copied out of the record so that CreateWindowExA can go on using it after releasing UserLock.
struct Creation {
  HWND handle = nullptr;
  RECT rect{};
};

// Enters a new window in the desktop's tables. The caller holds UserLock and has checked that a
// non-null parent exists, since the parent is used here without a test. The new window goes to the
// front of its sibling list, which makes it the topmost.
Creation AddRecord(std::shared_ptr<WindowClass> windowClass, DWORD exStyle, LPCSTR name, DWORD style, RECT rect,
                   HWND parent, HMENU menu, HINSTANCE instance) {
  Desktop& desktop = TheDesktop();
  auto window = std::make_shared<Window>();
  window->handle = reinterpret_cast<HWND>(desktop.nextHandle);
  desktop.nextHandle += 4;
  window->windowClass = std::move(windowClass);
  window->procedure = window->windowClass->description.lpfnWndProc;
  window->style = style & ~WS_VISIBLE;  // shown once created
  window->exStyle = exStyle;
  window->parent = parent;
  window->instance = instance;
  window->threadId = GetCurrentThreadId();
  window->text = name ? name : "";
  window->rect = rect;
  // The whole client area starts out as needing paint and erasure, so the first painting covers
  // everything.
  window->update = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  window->erase = true;
  if (parent) {
    // For a child window the menu argument carries its identifier.
    window->id = reinterpret_cast<LONG_PTR>(menu);
    Find(parent)->children.insert(Find(parent)->children.begin(), window->handle);
  } else {
    window->menu = menu;
    window->framebuffer = std::make_shared<Framebuffer>();
    window->framebuffer->Resize(window->Width(), window->Height());
    desktop.topLevel.insert(desktop.topLevel.begin(), window->handle);
  }
  ++window->windowClass->windows;
  CurrentQueue();
  desktop.windows[reinterpret_cast<UINT_PTR>(window->handle)] = window;
  return Creation{window->handle, rect};
}

// The desktop shows the class icon of a top-level window when it is a picture.
void ShowClassIcon(backend::SurfaceId surface, HICON icon) {
  const IconObject* picture = LookupIcon(icon);
  if (picture && !picture->pixels.empty())
    backend::Current().SetSurfaceIcon(surface, picture->pixels.data(), picture->width, picture->height);
}

// Drops a window that never finished its creation, without further messages.
void Abandon(HWND handle) {
  backend::SurfaceId surface = 0;
  {
    std::lock_guard guard(UserLock());
    if (Window* window = Find(handle)) {
      // Read before ForgetWindow, after which the record may no longer be used. The surface itself
      // is destroyed outside the lock.
      surface = window->surface;
      ForgetWindow(*window);
    }
  }
  if (surface) backend::Current().DestroySurface(surface);
}

// The window and its descendants, parents before children.
void CollectTree(HWND handle, std::vector<HWND>& tree) {
  Window* window = Find(handle);
  if (!window) return;
  tree.push_back(handle);
  for (HWND child : window->children) CollectTree(child, tree);
}

void SendToExisting(const std::vector<HWND>& windows, UINT message) {
  // A handler may destroy windows later in the list, so each one is checked just before its
  // message.
  for (HWND window : windows)
    if (IsWindow(window)) SendMessageA(window, message, 0, 0);
}

}  // namespace

// Builds the record first, then the surface, then sends WM_NCCREATE, WM_CREATE, WM_SIZE and
// WM_MOVE, and shows the window last. The record must exist before the messages, because they are
// addressed by handle. Messages and surface calls run without UserLock, so the window is looked up
// again afterwards instead of keeping a pointer to it.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter) {
  if ((style & WS_CHILD) && !parent) return Fail(ERROR_TLW_WITH_WSCHILD, HWND{});
  if (!(style & WS_CHILD)) parent = nullptr;  // an owner; top-level windows here have none
  EnsureInputDelivery();
  const RECT work = parent ? RECT{} : backend::Current().WorkArea();
  Creation created;
  std::string title;
  HICON icon = nullptr;
  {
    std::lock_guard guard(UserLock());
    auto windowClass = FindClass(instance, className);
    if (!windowClass) return Fail(ERROR_CANNOT_FIND_WND_CLASS, HWND{});
    if (parent && !Find(parent)) return Fail(ERROR_INVALID_WINDOW_HANDLE, HWND{});
    const RECT rect = parent ? ChildRect(x, y, width, height)
                             : DefaultRect(work, x, y, width, height, TheDesktop().topLevel.size());
    // Must be read before the class pointer is moved into AddRecord on the next line.
    icon = windowClass->description.hIcon;
    created = AddRecord(std::move(windowClass), exStyle, windowName, style, rect, parent, menu, instance);
    title = windowName ? windowName : "";
  }
  const HWND handle = created.handle;
  if (!parent) {
    const backend::SurfaceId surface = backend::Current().CreateSurface(created.rect, title);
    if (!surface) {
      Abandon(handle);
      return Fail(ERROR_NOT_ENOUGH_QUOTA, HWND{});
    }
    ShowClassIcon(surface, icon);
    std::lock_guard guard(UserLock());
    if (Window* window = Find(handle)) window->surface = surface;
  }
  const RECT& rect = created.rect;
  // Carries the resolved rectangle instead of CW_USEDEFAULT, and the requested style with
  // WS_VISIBLE still in it, although the record has that bit cleared.
  CREATESTRUCTA record{parameter,   instance,   menu, parent,         rect.bottom - rect.top, rect.right - rect.left,
                       rect.top,    rect.left,  static_cast<LONG>(style),   windowName, className, exStyle};
  // A refusal here drops the window silently. After a refused WM_CREATE, DestroyWindow is used
  // instead, so the procedure gets WM_DESTROY and WM_NCDESTROY and can release what it had set up.
  if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&record))) {
    Abandon(handle);
    return Fail(ERROR_INVALID_PARAMETER, HWND{});
  }
  if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&record)) == -1) {
    DestroyWindow(handle);
    return Fail(ERROR_INVALID_PARAMETER, HWND{});
  }
  if (!IsWindow(handle)) return nullptr;  // destroyed during its creation
  SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
  SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return handle;
}

// Collects the tree, gives up capture and focus, hides the window, sends the farewell messages,
// and only then removes the records. The windows stay valid during the messages, so handlers can
// still query them. Only the thread that created the window may destroy it.
BOOL WINAPI DestroyWindow(HWND handle) {
  std::vector<HWND> tree;
  HWND capture = nullptr;
  {
    std::lock_guard guard(UserLock());
    Window* window = Find(handle);
    if (!window) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    if (window->threadId != GetCurrentThreadId()) return Fail(ERROR_ACCESS_DENIED, FALSE);
    CollectTree(handle, tree);
    capture = TheDesktop().capture;
  }
  if (capture && (capture == handle || IsChild(handle, capture))) ReleaseCapture();
  const HWND focus = GetFocus();
  if (focus && (focus == handle || IsChild(handle, focus))) SetFocus(nullptr);
  if (IsWindowVisible(handle)) ShowWindow(handle, SW_HIDE);
  // The tree lists parents before children, so WM_DESTROY goes from the top down and the reversed
  // copy sends WM_NCDESTROY from the bottom up. For a window A with child B, that is A, B, then B,
  // A.
  SendToExisting(tree, WM_DESTROY);
  SendToExisting(std::vector<HWND>(tree.rbegin(), tree.rend()), WM_NCDESTROY);

  std::vector<backend::SurfaceId> surfaces;
  HMENU menu = nullptr;
  {
    std::lock_guard guard(UserLock());
    // Looked up afresh, since handlers may have replaced the menu or already removed the window.
    // It must be read before ForgetWindow drops the record.
    if (Window* window = Find(handle); window && window->IsTopLevel()) menu = window->menu;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      Window* window = Find(*it);
      if (!window) continue;
      surfaces.push_back(window->surface);
      ForgetWindow(*window);
    }
  }
  // Surfaces go once the lock is released; children contribute zero and are skipped.
  for (backend::SurfaceId surface : surfaces)
    if (surface) backend::Current().DestroySurface(surface);
  // A window takes its menu with it.
  if (menu) DestroyMenu(menu);
  return TRUE;
}
