/*
 * Keeps the screen mode the program asked for. Set checks it with Reachable, records it in
 * switched_ and calls changed_; no display is switched here. Restore drops the record, and Current
 * then answers with the desktop's mode again.
 */
#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/backend/sdl/sdl_display_modes.h"

namespace backend::sdl {
namespace {

// Depths a scaled picture can stand for.
bool IsScalableDepth(int bitsPerPixel) {
  return bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool RealSwitchRequested() {
  const char* setting = std::getenv("ORVANE_REAL_MODE_SWITCH");
  return setting && std::string_view(setting) == "1";
}

DisplayMode Desktop() {
  SDL_DisplayMode mode{};
  // Without SDL video or a readable desktop mode, a fixed mode stands in, so callers always get a
  // usable size.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {640, 480, 32, 60};
  return {mode.w, mode.h, 32, mode.refresh_rate};
}

// The depth is the program's to choose: the picture is converted whatever it is.
std::optional<ScreenMode> Reachable(const DisplayMode& mode) {
  if (mode.width <= 0 || mode.height <= 0 || !IsScalableDepth(mode.bitsPerPixel)) return std::nullopt;
  if (RealSwitchRequested()) {
    SDL_DisplayMode real{};
    if (!FindRealMode(mode.width, mode.height, real)) return std::nullopt;
    return ScreenMode{{mode.width, mode.height, mode.bitsPerPixel, real.refresh_rate}, true};
  }
  const DisplayMode desktop = Desktop();
  // A scaled picture must fit the desktop both ways: on 1920x1080, 800x600 is reachable and
  // 1600x1200 is not.
  if (mode.width > desktop.width || mode.height > desktop.height) return std::nullopt;
  return ScreenMode{{mode.width, mode.height, mode.bitsPerPixel, desktop.refreshRate}, false};
}

}  // namespace

bool FindRealMode(int width, int height, SDL_DisplayMode& found) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const SDL_DisplayMode wanted{0, width, height, 0, nullptr};
  // SDL may answer with a larger mode than asked, so only an exact size counts. The zeros in
  // wanted leave format and refresh rate open.
  return SDL_GetClosestDisplayMode(0, &wanted, &found) && found.w == width && found.h == height;
}

DisplayMode SdlDisplayModes::Current() {
  std::lock_guard guard(lock_);
  return switched_ ? switched_->mode : Desktop();
}

bool SdlDisplayModes::Set(const DisplayMode& mode) {
  const std::optional<ScreenMode> reached = Reachable(mode);
  if (!reached) return false;
  {
    std::lock_guard guard(lock_);
    switched_ = reached;
  }
  // Called with the lock released, so it may call Current or Switched. A refused mode never gets
  // here and leaves the earlier one standing.
  changed_();
  return true;
}

void SdlDisplayModes::Restore() {
  {
    std::lock_guard guard(lock_);
    switched_.reset();
  }
  changed_();
}

std::optional<ScreenMode> SdlDisplayModes::Switched() {
  std::lock_guard guard(lock_);
  return switched_;
}

}  // namespace backend::sdl
