// The one interface under the Win32 layer: display surfaces (one per top-level
// window, showing its client area's framebuffer), the cursor, a stream of input
// events, and message boxes. The program's backend draws on the desktop with
// SDL2; the headless backend serves tests. ORVANE_BACKEND chooses it at start.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/audio.h"
#include "platform/backend/display_modes.h"

namespace backend {

struct MessageBoxRequest {
  HWND owner;
  std::string text;     // CP932
  std::string caption;  // CP932
  UINT type;            // MB_ flags
};

using SurfaceId = std::uint32_t;  // 0: none

enum class SurfaceState { Hidden, Shown, Minimized };

enum class CursorShape { None, Arrow, Wait, Hand, IBeam, Cross };

enum class EventKind {
  Key,             // virtualKey, down, repeat
  PointerMove,     // point
  Button,          // button, down, point
  Wheel,           // wheel (in WHEEL_DELTA units), point
  FocusGained,     // surface
  FocusLost,       // surface
  CloseRequested,  // surface: the desktop's close button
  Minimized,       // surface, by the desktop
  Restored,        // surface, by the desktop
  SessionEnd,      // the session or the desktop asks the program to end (a signal, a quit request)
};

enum class Button { Left, Right, Middle };

struct InputEvent {
  EventKind kind;
  SurfaceId surface = 0;  // pointer events: 0 when `point` is in screen coordinates
  int virtualKey = 0;
  bool down = false;
  bool repeat = false;
  Button button = Button::Left;
  int wheel = 0;
  POINT point{};  // client coordinates of `surface`, or screen coordinates
};

// Where a backend delivers its events: the window system. Never called while
// the backend holds a lock of its own.
class EventSink {
 public:
  virtual void Deliver(const InputEvent& event) = 0;

 protected:
  ~EventSink() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows a modal box on the calling thread and answers the button (IDOK …), or
  // 0 when it cannot show one here: the window system then draws a box itself.
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Display. Bounds are the client area in screen coordinates; titles are CP932.
  // Any thread may call these; a backend that must act on one thread queues them.
  virtual SurfaceId CreateSurface(const RECT& bounds, const std::string& title) = 0;
  virtual void DestroySurface(SurfaceId surface) = 0;
  virtual void SetSurfaceBounds(SurfaceId surface, const RECT& bounds) = 0;
  virtual void SetSurfaceTitle(SurfaceId surface, const std::string& title) = 0;
  virtual void SetSurfaceState(SurfaceId surface, SurfaceState state) = 0;
  virtual void RaiseSurface(SurfaceId surface) = 0;
  // 32-bit pixels 0x00RRGGBB, top row first, `width` pixels a row; copied before return.
  virtual void Present(SurfaceId surface, const std::uint32_t* pixels, int width, int height) = 0;
  // A picture for the desktop's title bar and task list: 32-bit 0xAARRGGBB pixels.
  virtual void SetSurfaceIcon(SurfaceId surface, const std::uint32_t* pixels, int width, int height) = 0;

  virtual void SetCursorShape(CursorShape shape) = 0;
  // Moves the pointer; the backend reports the move as an event.
  virtual void WarpPointer(POINT screen) = 0;
  virtual RECT WorkArea() = 0;
  virtual SIZE ScreenSize() = 0;

  // Input. The window system registers itself once.
  virtual void SetEventSink(EventSink* sink) = 0;
  // Whether the calling thread must pump the backend (it then waits in WaitEvents
  // instead of on its queue alone).
  virtual bool IsEventThread() const = 0;
  // On the event thread: delivers pending events, waiting up to `milliseconds` for
  // one to arrive or for Wake.
  virtual void WaitEvents(DWORD milliseconds) = 0;
  // Any thread: ends a WaitEvents now or makes the next one return at once.
  virtual void Wake() = 0;
  // Whether a window shown now reaches the screen: the event thread runs what is
  // queued for it within `milliseconds` (it does not while it joins a thread).
  virtual bool DisplayAnswers(DWORD milliseconds) = 0;

  // Sound output and display modes.
  virtual AudioOutput& Audio() = 0;
  virtual DisplayModes& Displays() = 0;
};

// The backend of the process: ORVANE_BACKEND "headless" or "sdl" (the default),
// chosen on first use.
Backend& Current();

// The answer of a box that is not shown to anyone, or closed without a button:
// the choice that ends it without acting (Ignore, Cancel, No or OK).
int PassiveAnswer(UINT type);

// A box's buttons in order, each with its answer and label (ASCII).
struct BoxButton {
  int answer;
  const char* label;
};
std::vector<BoxButton> ButtonsOf(UINT type);
// The button the box starts on: MB_DEFBUTTONn, the first when there is no such button.
std::size_t DefaultButton(UINT type);

}  // namespace backend
