// The program's life on the desktop: the session's requests to end, a display
// that cannot be shown on, and a display connection that is lost.
#pragma once

#include <functional>

namespace backend::sdl {

// SIGTERM, SIGINT and SIGHUP call `request` on a thread of their own, once; a
// further signal before the program has ended ends it at once, by the signal.
void WatchSessionSignals(std::function<void()> request);

// Says why there is no display on standard error and ends the process with 1.
[[noreturn]] void EndForNoDisplay(const char* why);

// Once SDL speaks X11: a lost connection ends the process at once with 1 and a
// line on standard error, without running anything that might touch it again.
void EndOnLostX11Connection();

}  // namespace backend::sdl
