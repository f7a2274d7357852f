// SDL's message box (any thread).
#pragma once

#include "platform/backend/sdl/sdl_backend.h"

namespace backend::sdl {

int ShowDesktopMessageBox(const MessageBoxRequest& request);

}  // namespace backend::sdl
