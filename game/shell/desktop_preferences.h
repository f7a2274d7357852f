// What the program keeps of its desktop between runs, beside the desktop
// window's size (which the desktop side keeps): whether it was in full screen
// when it last ended normally. FullScreen, a DWORD 0 or 1 under
// HKEY_CURRENT_USER\Software\Orvane; missing or any other value: a window.
#pragma once

#include "game/shell/launch_options.h"

// The options with the remembered state where the command line names none
// (--fullscreen or --window win over it).
LaunchOptions WithRememberedFullScreen(LaunchOptions options);

// The frame's state as it is asked to close; the last note before the program
// ends is what RememberFullScreen writes.
void NoteFullScreenAtClose(bool fullScreen);

// At the program's normal end: writes the noted state; nothing when no frame closed.
void RememberFullScreen();
