// Display modes of the desktop backend. A mode other than the desktop's is shown
// by the window that covers its whole screen going full screen: by default the
// picture is scaled to the desktop with its aspect kept, no mode is switched; with
// ORVANE_REAL_MODE_SWITCH=1 the display really takes a mode of that size.
#pragma once

#include <SDL.h>

#include <functional>
#include <mutex>
#include <optional>

#include "platform/backend/display_modes.h"

namespace backend::sdl {

struct ScreenMode {
  DisplayMode mode;
  bool realSwitch = false;
};

class SdlDisplayModes final : public DisplayModes {
 public:
  // `changed` runs after every change of the mode in force, without a lock held.
  explicit SdlDisplayModes(std::function<void()> changed) : changed_(std::move(changed)) {}

  DisplayMode Current() override;
  bool Set(const DisplayMode& mode) override;
  void Restore() override;

  // The mode in force, when it is not the desktop's own.
  std::optional<ScreenMode> Switched();

 private:
  std::function<void()> changed_;
  std::mutex lock_;
  std::optional<ScreenMode> switched_;
};

// With ORVANE_REAL_MODE_SWITCH=1: the display's own mode of exactly this size, if it
// offers one (SDL's video must be up).
bool FindRealMode(int width, int height, SDL_DisplayMode& found);

}  // namespace backend::sdl
