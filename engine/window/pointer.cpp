/*
 * Reads the cursor in screen coordinates and converts it to client coordinates for the tests.
 */
#include "engine/window/pointer.h"

namespace VRN {

POINT PointerInClient(HWND window) {
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(window, &point);
  return point;
}

bool IsPointerOver(HWND window) {
  POINT screen{};
  GetCursorPos(&screen);
  POINT client = screen;
  ScreenToClient(window, &client);
  RECT area{};
  GetClientRect(window, &area);
  // A child window covering the point makes the second test fail.
  return PtInRect(&area, client) && WindowFromPoint(screen) == window;
}

}  // namespace VRN
