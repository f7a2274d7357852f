#pragma once

namespace backend::sdl {

// Before SDL's video comes up: the window's class is the desktop entry's
// StartupWMClass (X11) and its file's name (Wayland's application id), so the
// desktop shows the entry's name and icon for it; and the screen saver stays
// the desktop's to start, as for any program that waits for its reader.
void SetDesktopIdentity();

}  // namespace backend::sdl
