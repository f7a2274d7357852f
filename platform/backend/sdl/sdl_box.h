// SDL's message box (any thread).
#pragma once

#include <sys/types.h>

#include "platform/backend/sdl/sdl_backend.h"

namespace backend::sdl {

// SDL's box, or 0 when SDL cannot show one on this desktop.
int ShowDesktopMessageBox(const MessageBoxRequest& request);

// While one lives, a child forked by this thread (SDL draws its X11 box in one,
// or starts a helper program) is killed when the process ends, so that no box
// stays on the screen after the program.
class ForkedChildrenEndWithProcess {
 public:
  ForkedChildrenEndWithProcess();
  ~ForkedChildrenEndWithProcess();
  ForkedChildrenEndWithProcess(const ForkedChildrenEndWithProcess&) = delete;
  ForkedChildrenEndWithProcess& operator=(const ForkedChildrenEndWithProcess&) = delete;

 private:
  pid_t previous_;
};

}  // namespace backend::sdl
