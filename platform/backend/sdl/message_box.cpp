// Message boxes through SDL's own box on the desktop, on the calling thread.
#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/sdl_box.h"

namespace backend::sdl {
namespace {

struct ButtonSet {
  std::vector<SDL_MessageBoxButtonData> buttons;
};

ButtonSet ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return {{{0, IDABORT, "Abort"}, {0, IDRETRY, "Retry"}, {0, IDIGNORE, "Ignore"}}};
    case MB_OKCANCEL: return {{{0, IDOK, "OK"}, {0, IDCANCEL, "Cancel"}}};
    case MB_YESNOCANCEL: return {{{0, IDYES, "Yes"}, {0, IDNO, "No"}, {0, IDCANCEL, "Cancel"}}};
    case MB_YESNO: return {{{0, IDYES, "Yes"}, {0, IDNO, "No"}}};
    case MB_RETRYCANCEL: return {{{0, IDRETRY, "Retry"}, {0, IDCANCEL, "Cancel"}}};
    default: return {{{0, IDOK, "OK"}}};
  }
}

Uint32 IconFlag(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

int ShowDesktopMessageBox(const MessageBoxRequest& request) {
  ButtonSet set = ButtonsFor(request.type);
  const std::size_t defaultIndex = ((request.type & MB_DEFMASK) >> 8) % set.buttons.size();
  set.buttons[defaultIndex].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const std::string text = Utf8FromCp932(request.text);
  const std::string caption = Utf8FromCp932(request.caption);
  const SDL_MessageBoxData box{IconFlag(request.type), nullptr, caption.c_str(), text.c_str(),
                               static_cast<int>(set.buttons.size()), set.buttons.data(), nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed <= 0) return PassiveAnswer(request.type);
  return pressed;
}

}  // namespace backend::sdl
