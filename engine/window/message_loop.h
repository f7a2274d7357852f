#pragma once

#include <windows.h>

namespace VRN {

// Pumps this thread's messages until WM_QUIT, offering each to its window's
// handler tree before translating and dispatching it; answers the quit code.
int RunMessageLoop();

}  // namespace VRN
