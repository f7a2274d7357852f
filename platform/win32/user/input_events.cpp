/*
 * Turns backend events into posted window messages. The sink's Deliver picks a handler by event
 * kind; key and button handlers first record the physical key state, then find a target window,
 * then post, so the message flags already reflect the event itself. Keys and the wheel follow the
 * keyboard target, while moves and buttons follow the capture or the window under the pointer.
 * UserLock is held just for short lookups and released before anything is posted or activated.
 */
#include "platform/win32/user/input_events.h"

#include "platform/win32/user/input_state.h"
#include "platform/win32/user/window_system.h"

#include <mutex>
#include <vector>

namespace win32::user {
namespace {

// With Alt held, any key counts as a system key. Alt itself is tested by code as well, because on
// its release the physical state already says it is up.
bool IsSystemKey(int virtualKey) {
  return virtualKey == VK_F10 || virtualKey == VK_MENU || input::IsAsyncKeyDown(VK_MENU);
}

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (input::IsAsyncKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (input::IsAsyncKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (input::IsAsyncKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (input::IsAsyncKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  if (input::IsAsyncKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  return flags;
}

// The focus window of the active window's thread, else the active window.
HWND KeyboardTarget() {
  HWND active = nullptr;
  DWORD thread = 0;
  {
    std::lock_guard guard(UserLock());
    active = TheDesktop().active;
    if (Window* window = Find(active)) thread = window->threadId;
  }
  if (!active) return nullptr;
  // Asked after UserLock is released, since the input state has a lock of its own and the two are
  // not nested here.
  HWND focus = input::FocusWindow(thread);
  return focus ? focus : active;
}

void DeliverKey(const backend::InputEvent& event) {
  const int key = event.virtualKey & 0xFF;
  // Must be read before the new state is stored, or bit 30 would describe this event instead of
  // the one before it.
  const bool wasDown = input::IsAsyncKeyDown(key);
  input::SetAsyncKeyDown(key, event.down);
  const HWND target = KeyboardTarget();
  // With no target the message is dropped, but the physical state above stays recorded.
  if (!target) return;
  const bool system = IsSystemKey(key);
  const UINT message = event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1; bit 29 with Alt held; bit 30 the previous state; bit 31 a release.
  DWORD flags = 1;
  // Releasing A without Alt gives 1 + bit 30 + bit 31 = 0xC0000001; an auto-repeat of A with Alt
  // held gives 0x60000001.
  if (input::IsAsyncKeyDown(VK_MENU)) flags |= 1u << 29;
  if (wasDown) flags |= 1u << 30;
  if (!event.down) flags |= 1u << 31;
  PostInput(target, message, static_cast<WPARAM>(key), static_cast<LPARAM>(flags));
}

// Screen coordinates of a pointer event.
POINT ScreenPoint(const backend::InputEvent& event) {
  // Without a surface the point is taken as screen coordinates already. Otherwise it is relative
  // to the window: (20, 10) in a window at (100, 50) becomes (120, 60).
  if (!event.surface) return event.point;
  std::lock_guard guard(UserLock());
  Window* window = Find(WindowOfSurface(event.surface));
  if (!window) return event.point;
  return POINT{window->rect.left + event.point.x, window->rect.top + event.point.y};
}

// The window that gets a pointer message, and the point in its client coordinates.
struct PointerTarget {
  HWND window = nullptr;
  POINT client{};
};

PointerTarget TargetAt(POINT screen) {
  HWND window = nullptr;
  {
    std::lock_guard guard(UserLock());
    // The desktop's pointer position is updated even when no window turns out to receive the
    // message.
    TheDesktop().pointer = screen;
    window = TheDesktop().capture;
  }
  // A capture window wins wherever the pointer is; the hit test runs just when there is none, and
  // outside the lock.
  if (!window) window = WindowFromPoint(screen);
  if (!window) return {};
  POINT client = screen;
  ScreenToClient(window, &client);
  return PointerTarget{window, client};
}

void DeliverMove(const backend::InputEvent& event) {
  const PointerTarget target = TargetAt(ScreenPoint(event));
  // With a capture the client point can be negative. MAKELPARAM keeps the low 16 bits of each
  // part, so -5 travels as 0xFFFB and the receiver has to sign-extend it.
  if (target.window) PostInput(target.window, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(target.client.x, target.client.y));
}

UINT ButtonMessage(backend::Button button, bool down) {
  switch (button) {
    case backend::Button::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case backend::Button::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case backend::Button::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

int ButtonKey(backend::Button button) {
  switch (button) {
    case backend::Button::Left: return VK_LBUTTON;
    case backend::Button::Right: return VK_RBUTTON;
    case backend::Button::Middle: return VK_MBUTTON;
  }
  return 0;
}

void DeliverButton(const backend::InputEvent& event) {
  // Recorded before MouseKeyFlags is read, so a left press carries MK_LBUTTON and the matching
  // release does not.
  input::SetAsyncKeyDown(ButtonKey(event.button), event.down);
  const PointerTarget target = TargetAt(ScreenPoint(event));
  if (!target.window) return;
  // A press in an inactive top-level window activates it first.
  if (event.down) {
    HWND topLevel = nullptr;
    bool inactive = false;
    {
      std::lock_guard guard(UserLock());
      topLevel = TopLevelOf(target.window);
      inactive = TheDesktop().active != topLevel;
    }
    // Comes before the post, and outside the block above so that UserLock is free during
    // activation.
    if (inactive) Activate(topLevel);
  }
  PostInput(target.window, ButtonMessage(event.button, event.down), MouseKeyFlags(),
            MAKELPARAM(target.client.x, target.client.y));
}

// Unlike the other pointer messages, this one carries screen coordinates and goes to the keyboard
// target, whatever lies under the pointer. The wheel amount fills the high word: 120 with Ctrl
// held makes 0x00780008.
void DeliverWheel(const backend::InputEvent& event) {
  const POINT screen = ScreenPoint(event);
  const HWND target = KeyboardTarget();
  if (target)
    PostInput(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), event.wheel), MAKELPARAM(screen.x, screen.y));
}

HWND LockedWindowOfSurface(backend::SurfaceId surface) {
  std::lock_guard guard(UserLock());
  return WindowOfSurface(surface);
}

void DeliverFocus(const backend::InputEvent& event) {
  const HWND window = LockedWindowOfSurface(event.surface);
  if (!window) return;
  HWND active = nullptr;
  {
    std::lock_guard guard(UserLock());
    active = TheDesktop().active;
  }
  // Comparing with the active window makes the order of events harmless when focus moves from
  // window A to B. If B's gain arrives first, B is active by the time A's loss comes, and that
  // loss is ignored.
  if (event.kind == backend::EventKind::FocusGained && active != window) Activate(window);
  if (event.kind == backend::EventKind::FocusLost && active == window) {
    // The keys held when the program loses the keyboard are released.
    input::ReleaseAllKeys();
    Activate(nullptr);
  }
}

// Requests are posted as WM_SYSCOMMAND rather than carried out here, so the window's own procedure
// decides what closing or minimizing does.
void DeliverDesktopRequest(const backend::InputEvent& event) {
  const HWND window = LockedWindowOfSurface(event.surface);
  if (!window) return;
  switch (event.kind) {
    case backend::EventKind::CloseRequested: PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case backend::EventKind::Minimized: PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case backend::EventKind::Restored: PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0); break;
    default: break;
  }
}

// Ending the session closes each shown top-level window as its close button does,
// so the program ends by the same path as when the user closes its frame.
void DeliverSessionEnd() {
  // Handles are gathered under the lock and posted to afterwards, so the list of top-level windows
  // is not being walked while messages go out.
  std::vector<HWND> shown;
  {
    std::lock_guard guard(UserLock());
    for (HWND handle : TheDesktop().topLevel)
      if (Window* window = Find(handle); window && (window->style & WS_VISIBLE)) shown.push_back(handle);
  }
  for (HWND window : shown) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

class WindowSystemSink final : public backend::EventSink {
 public:
  void Deliver(const backend::InputEvent& event) override {
    switch (event.kind) {
      case backend::EventKind::Key: DeliverKey(event); break;
      case backend::EventKind::PointerMove: DeliverMove(event); break;
      case backend::EventKind::Button: DeliverButton(event); break;
      case backend::EventKind::Wheel: DeliverWheel(event); break;
      case backend::EventKind::FocusGained:
      case backend::EventKind::FocusLost: DeliverFocus(event); break;
      case backend::EventKind::CloseRequested:
      case backend::EventKind::Minimized:
      case backend::EventKind::Restored: DeliverDesktopRequest(event); break;
      case backend::EventKind::SessionEnd: DeliverSessionEnd(); break;
    }
  }
};

}  // namespace

// The static initializer runs once even if several threads call this together. The sink is never
// deleted, so the pointer given to the backend stays valid.
void EnsureInputDelivery() {
  static WindowSystemSink* sink = [] {
    auto* made = new WindowSystemSink;
    backend::Current().SetEventSink(made);
    return made;
  }();
  (void)sink;
}

HWND WindowOfSurface(backend::SurfaceId surface) {
  // Zero means no surface; without this test it would match the first window that has none.
  if (!surface) return nullptr;
  for (auto& [value, window] : TheDesktop().windows)
    if (window->surface == surface) return window->handle;
  return nullptr;
}

// A child window answers with the surface of its top-level window. This takes UserLock itself,
// whereas WindowOfSurface expects its caller to hold it.
backend::SurfaceId SurfaceOf(HWND handle) {
  std::lock_guard guard(UserLock());
  Window* window = Find(TopLevelOf(handle));
  return window ? window->surface : 0;
}

}  // namespace win32::user
