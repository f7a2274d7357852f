// Display modes for full screen. The desktop backend gives a 640 x 480 mode by
// scaling the picture to the desktop unless a setting asks for a real mode switch.
#pragma once

namespace backend {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
  bool operator==(const DisplayMode&) const = default;
};

class DisplayModes {
 public:
  virtual ~DisplayModes() = default;
  virtual DisplayMode Current() = 0;
  // Puts the display into a mode of this size and depth (a refresh rate of 0 takes
  // what the display offers); false when no such mode is offered. Current tells what
  // was reached.
  virtual bool Set(const DisplayMode& mode) = 0;
  // Back to the desktop's own mode.
  virtual void Restore() = 0;
};

}  // namespace backend
