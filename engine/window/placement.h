// Sizing a window by its client area and centring it in the work area.
#pragma once

#include <windows.h>

namespace VRN {

// Gives the window a client area of width × height within the bounds (by default
// the parent's client area, or the work area for a top-level window), moving it
// inside them. Answers whether the client area now has exactly that size.
bool SetClientSize(HWND window, int width, int height, const RECT* bounds = nullptr);
// Centres the window in the work area (this program passes neither a reference
// window nor a clip rectangle); answers whether it moved.
bool CenterWindow(HWND window, HWND reference = nullptr, const RECT* clip = nullptr);
bool HasMenuItems(HWND window);

}  // namespace VRN
