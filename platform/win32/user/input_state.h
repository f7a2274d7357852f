// Per-thread input state: the focus window and the keyboard state that
// GetFocus and GetKeyState answer. Threads joined by AttachThreadInput share one.
// The window system feeds it from the backend's events.
#pragma once

#include <windows.h>

namespace win32::input {

// Records a key going down or up for the input state of the given thread, and
// for the asynchronous (physical) state.
void SetKeyDown(DWORD threadId, int virtualKey, bool down);
// Only the physical state: what GetAsyncKeyState answers (the backend's events).
void SetAsyncKeyDown(int virtualKey, bool down);
// Only the thread's state: what GetKeyState answers (messages as they are taken).
void SetThreadKeyDown(DWORD threadId, int virtualKey, bool down);
bool IsAsyncKeyDown(int virtualKey);
// The focus window of the given thread's input state.
HWND FocusWindow(DWORD threadId);
// Records the focus window of the given thread's input state (null: none).
void SetFocusWindow(DWORD threadId, HWND window);
// Forgets every key held, for all threads (focus loss, tests).
void ReleaseAllKeys();

}  // namespace win32::input
