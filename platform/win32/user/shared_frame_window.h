// The frame window of the copy of the program that runs its message loop, shared
// with later copies through a per-user lock and a local socket. A later copy sees
// it as a remote window handle, through which it can ask that copy to restore or
// raise its window.
#pragma once

#include <windows.h>

namespace win32::user::remote {

bool IsRemoteWindow(HWND window);
// Whether the running copy still answers, and its window's state.
bool IsAlive(HWND window);
bool IsIconic(HWND window);
bool Restore(HWND window);
bool Raise(HWND window);

}  // namespace win32::user::remote
