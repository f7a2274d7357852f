// What the window side of GDI needs from the window system: where a window's
// pixels live in its top-level framebuffer, and the update area that painting takes.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "platform/win32/user/window_system.h"

namespace win32::user {

struct DrawTarget {
  std::shared_ptr<Framebuffer> framebuffer;
  POINT origin{};  // the window's client origin in the framebuffer
  RECT visible{};  // the part of the client area inside every ancestor, client coordinates
};

std::optional<DrawTarget> DrawTargetOf(HWND window);
// Takes and clears the window's update area; false when there is none.
bool TakeUpdate(HWND window, RECT& area, bool& erase);

}  // namespace win32::user
