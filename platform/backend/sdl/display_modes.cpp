#include <SDL.h>

#include <mutex>
#include <optional>

#include "platform/backend/sdl/sdl_audio.h"

namespace backend::sdl {
namespace {

// Depths a scaled picture can stand for.
bool IsScalableDepth(int bitsPerPixel) {
  return bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

class SdlDisplayModes final : public DisplayModes {
 public:
  DisplayMode Current() override {
    std::lock_guard guard(lock_);
    return scaled_ ? *scaled_ : Desktop();
  }

  bool Set(const DisplayMode& mode) override {
    std::lock_guard guard(lock_);
    const DisplayMode desktop = Desktop();
    if (mode.width <= 0 || mode.height <= 0 || mode.width > desktop.width || mode.height > desktop.height ||
        !IsScalableDepth(mode.bitsPerPixel))
      return false;
    scaled_ = DisplayMode{mode.width, mode.height, mode.bitsPerPixel, desktop.refreshRate};
    return true;
  }

  void Restore() override {
    std::lock_guard guard(lock_);
    scaled_.reset();
  }

 private:
  static DisplayMode Desktop() {
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {640, 480, 32, 60};
    return {mode.w, mode.h, 32, mode.refresh_rate};
  }

  std::mutex lock_;
  std::optional<DisplayMode> scaled_;
};

}  // namespace

DisplayModes& DisplayModesInstance() {
  static auto* instance = new SdlDisplayModes;
  return *instance;
}

}  // namespace backend::sdl
