// The one way the program deals with a failure the user can act on: a warning
// box with Abort, Retry and Ignore, owned by and captioned with the main window.
#pragma once

#include <windows.h>

namespace VRN {

// The calling thread's topmost visible window of the process, else the process's
// lowest visible top-level window, else null.
HWND FindMainWindow(DWORD processId, DWORD threadId);
HWND FindCallerMainWindow();

bool IsDebuggerAttached();

// Shows the report box for `text`, owned by `owner` and captioned with its title.
// Abort ends the process with exit code 1, or breaks into an attached debugger
// and then counts as Retry. Answers true for Retry, false for Ignore. The
// thread's last error is preserved.
bool ReportFailure(HWND owner, const char* text);

// Failures of files are reported in the box, owned by the caller's main window.
void InstallFailureReport();

}  // namespace VRN
