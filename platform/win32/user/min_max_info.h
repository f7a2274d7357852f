// The limits of a window's size and its maximised placement: defaults from the
// screen, then the window's own answer to WM_GETMINMAXINFO.
#pragma once

#include <windows.h>

namespace win32::user {

// Without UserLock held: sends WM_GETMINMAXINFO. The maximised size and position a
// window leaves at their defaults follow the area it maximises into: the work area
// for a window with a maximise box, else the whole screen.
MINMAXINFO QueryMinMaxInfo(HWND window);

// Whether moves of a window of this style keep its size within the tracking limits:
// top-level overlapped windows and windows with a sizing frame.
bool KeepsTrackingLimits(DWORD style);

}  // namespace win32::user
