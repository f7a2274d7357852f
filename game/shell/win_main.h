#pragma once

#include <windows.h>

// The program: relaunch from the medium, hand-over to a running copy, the two
// windows, the primary scenario and the message loop. Answers the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
