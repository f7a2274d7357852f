/*
 * Sizes windows by their client area and centres them. SetClientSize first estimates the outer
 * size from the styles, then corrects it from measurements, with Place cutting the size to the
 * limits and moving the window each time. CenterWindow works on the outer rectangle alone.
 */
#include "engine/window/placement.h"

#include <algorithm>

namespace VRN {
namespace {

constexpr UINT kPlaceOnly = SWP_NOZORDER | SWP_NOACTIVATE;

RECT Bounds(HWND window, const RECT* bounds) {
  if (bounds) return *bounds;
  RECT area{};
  if (const HWND parent = GetParent(window)) {
    GetClientRect(parent, &area);
    return area;
  }
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// The window's top-left corner in its parent's client coordinates (screen for top-level).
POINT Position(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  POINT corner{rect.left, rect.top};
  if (const HWND parent = GetParent(window)) ScreenToClient(parent, &corner);
  return corner;
}

void Place(HWND window, SIZE size, const RECT& bounds) {
  const int boundsWidth = bounds.right - bounds.left;
  const int boundsHeight = bounds.bottom - bounds.top;
  // A size beyond the bounds is cut down here, which is how SetClientSize can end with a smaller
  // client area and answer false.
  size.cx = std::min<LONG>(size.cx, boundsWidth);
  size.cy = std::min<LONG>(size.cy, boundsHeight);
  const POINT current = Position(window);
  const int left = std::min<LONG>(std::max<LONG>(current.x, bounds.left), boundsWidth - size.cx);
  const int top = std::min<LONG>(std::max<LONG>(current.y, bounds.top), boundsHeight - size.cy);
  SetWindowPos(window, nullptr, left, top, size.cx, size.cy, kPlaceOnly);
}

}  // namespace

bool HasMenuItems(HWND window) {
  const HMENU menu = GetMenu(window);
  // GetMenuItemCount answers -1 on failure, which counts as no items.
  return menu && GetMenuItemCount(menu) > 0;
}

bool SetClientSize(HWND window, int width, int height, const RECT* bounds) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  RECT wanted{0, 0, width, height};
  // Turns the client rectangle into an outer one, so its left and top may become negative; the
  // differences below give the size.
  AdjustWindowRectEx(&wanted, style, HasMenuItems(window), exStyle);
  const RECT limits = Bounds(window, bounds);
  Place(window, SIZE{wanted.right - wanted.left, wanted.bottom - wanted.top}, limits);
  // Twice more with the measured non-client size, which may change with the size.
  for (int pass = 0; pass < 2; ++pass) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at 0, so right is its width. An outer width of 816 around a client
    // width of 800 gives 16 extra.
    const int extraWidth = (outer.right - outer.left) - client.right;
    const int extraHeight = (outer.bottom - outer.top) - client.bottom;
    Place(window, SIZE{width + extraWidth, height + extraHeight}, limits);
  }
  RECT client{};
  GetClientRect(window, &client);
  return client.right == width && client.bottom == height;
}

bool CenterWindow(HWND window, HWND, const RECT*) {
  RECT work{}, rect{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window, &rect);
  // In a work area from 0 to 1920 a window 800 wide goes to (1920 - 800) / 2 = 560.
  const int left = work.left + ((work.right - work.left) - (rect.right - rect.left)) / 2;
  const int top = work.top + ((work.bottom - work.top) - (rect.bottom - rect.top)) / 2;
  if (left == rect.left && top == rect.top) return false;
  return SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | kPlaceOnly) != 0;
}

}  // namespace VRN
