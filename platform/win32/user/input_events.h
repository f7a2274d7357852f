// The backend's events become window messages: keys go to the focus window,
// pointer events to the capture or the window under the pointer, desktop requests
// to the top-level window they concern.
#pragma once

#include <windows.h>

#include "platform/backend/backend.h"

namespace win32::user {

// Registers the window system as the backend's event sink (once).
void EnsureInputDelivery();

// With UserLock held: the top-level window shown on a surface (null when none).
HWND WindowOfSurface(backend::SurfaceId surface);
// The surface that shows a window's top-level window (0 when none).
backend::SurfaceId SurfaceOf(HWND window);

}  // namespace win32::user
