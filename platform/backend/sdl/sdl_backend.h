// The desktop backend on SDL2: one SDL window per surface, the framebuffer shown
// through a streaming texture scaled with its aspect kept, SDL's events as input.
// SDL's video calls stay on the event thread (the thread that first asks for the
// display: the program's main thread); other threads' calls are queued for it.
#pragma once

#include "platform/backend/backend.h"

namespace backend::sdl {

Backend& Instance();

// The virtual-key code of an SDL key code, or 0 for a key the program does not know.
int VirtualKeyOf(int sdlKeycode);

// Desktop text is UTF-8; the program's text is CP932.
std::string Utf8FromCp932(const std::string& text);

}  // namespace backend::sdl
