// A window's update area is one rectangle, so a region invalidates the
// rectangle that bounds it.
#include <windows.h>

BOOL WINAPI InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(window, nullptr, erase);
  RECT bounds;
  if (GetRgnBox(region, &bounds) == ERROR) return FALSE;
  if (IsRectEmpty(&bounds)) return IsWindow(window);
  return InvalidateRect(window, &bounds, erase);
}
