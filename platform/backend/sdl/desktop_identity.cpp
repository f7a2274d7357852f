#include <SDL.h>

#include <cstdlib>

#include "platform/backend/sdl/sdl_desktop.h"

namespace backend::sdl {

void SetDesktopIdentity() {
  // SDL reads the class from its environment; a class the user chose stays.
  setenv("SDL_VIDEO_X11_WMCLASS", "orvane", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.orvane.Orvane", 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "orvane");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

}  // namespace backend::sdl
