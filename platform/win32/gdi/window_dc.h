// Device contexts of windows: GetDC and BeginPaint hand them out; what is drawn
// through them lands in the window's part of its top-level framebuffer and is
// shown when the DC is released.
#pragma once

#include "platform/win32/gdi/gdi_objects.h"

namespace win32 {

struct WindowDcObject : GdiObject {
  HWND window = nullptr;
  RECT clip{};  // client coordinates: the paint area, or the whole client area
  bool drawn = false;
};

}  // namespace win32
