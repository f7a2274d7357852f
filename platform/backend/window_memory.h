// The program's desktop window as the user left it: its size when the program
// last ended normally (WindowWidth, WindowHeight in the preferences), used for
// the first window of the next run unless a scale is asked for.
#pragma once

#include <windows.h>

#include <optional>

namespace backend {

// The remembered size fitted to the desktop's usable area (each side at most the
// area's); nullopt when either side is missing or bad: smaller than half the
// client area (the window's least size) or larger than any screen.
std::optional<SIZE> RememberedWindowSize(SIZE workArea, SIZE client);

void RememberWindowSize(SIZE size);

}  // namespace backend
