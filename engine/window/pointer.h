// Where the pointer is, as the input handlers ask.
#pragma once

#include <windows.h>

namespace VRN {

// The pointer in the window's client coordinates.
POINT PointerInClient(HWND window);
// The pointer lies inside the client area and the window is the one under it.
bool IsPointerOver(HWND window);

}  // namespace VRN
