// The tick count's origin, movable by tests so that the 32-bit wrap can be reached.
#pragma once

#include <windows.h>

namespace win32 {

// GetTickCount answers the monotonic clock in milliseconds plus this offset, modulo 2^32.
void SetTickCountOffset(DWORD offset);

}  // namespace win32
