// The set-up front end starts the disc's installers and opens its read-me, all
// named relative to the current directory.
#pragma once

#include <windows.h>

// A missing file gets the file report; a file that is there goes to the
// desktop's opener, and a failure to start it is reported the same way
// (Retry tries again, Ignore carries on). 1 once it started.
int OpenSetUpFile(HWND owner, LPCSTR relativeName);
