#pragma once

#include <windows.h>

// Whether the program was started from the installation medium to play: as
// "AUTORUN.EXE" with the command line "/play" (both without regard to case).
bool IsMediumStart(LPCSTR programPath, LPCSTR commandLine);
// Starts the installed copy registered for the medium; true when it started.
bool StartInstalledCopy();
