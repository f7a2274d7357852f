// Message boxes through SDL's own box on the desktop, on the calling thread.
#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/backend/sdl/sdl_box.h"

namespace backend::sdl {
namespace {

// The process a box's child must not outlive; 0 while this thread shows no box.
// Read in the child, which has a copy of the forking thread's value.
thread_local pid_t boxProcess = 0;

// The child dies with the thread that forked it, which waits for it; a parent
// gone before the request took effect is seen as a new parent.
void EndWithParentInChild() {
  if (!boxProcess) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != boxProcess) _exit(1);
}

Uint32 IconFlag(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

ForkedChildrenEndWithProcess::ForkedChildrenEndWithProcess() : previous_(boxProcess) {
  static const bool registered = pthread_atfork(nullptr, nullptr, EndWithParentInChild) == 0;
  (void)registered;
  boxProcess = getpid();
}

ForkedChildrenEndWithProcess::~ForkedChildrenEndWithProcess() { boxProcess = previous_; }

int ShowDesktopMessageBox(const MessageBoxRequest& request) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (const BoxButton& button : ButtonsOf(request.type)) buttons.push_back({0, button.answer, button.label});
  buttons[DefaultButton(request.type)].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const std::string text = Utf8FromCp932(request.text);
  const std::string caption = Utf8FromCp932(request.caption);
  const SDL_MessageBoxData box{IconFlag(request.type), nullptr, caption.c_str(), text.c_str(),
                               static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int pressed = 0;
  int shown;
  {
    const ForkedChildrenEndWithProcess childEnds;
    shown = SDL_ShowMessageBox(&box, &pressed);
  }
  if (shown != 0) return 0;  // no box on this desktop (no fonts, no helper)
  return pressed > 0 ? pressed : PassiveAnswer(request.type);  // closed without a button
}

}  // namespace backend::sdl
