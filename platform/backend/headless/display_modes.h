// The headless display modes: a desktop mode and the modes a test says the adapter
// offers; setting one changes the screen size the window system sees.
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/backend/display_modes.h"

namespace backend::headless {

class HeadlessDisplayModes final : public DisplayModes {
 public:
  // Called with the new screen size whenever the mode changes.
  explicit HeadlessDisplayModes(std::function<void(int width, int height)> resized);

  DisplayMode Current() override;
  bool Set(const DisplayMode& mode) override;
  void Restore() override;

  // The desktop's mode (now in force) and the modes offered besides it. An offered
  // mode's refresh rate is the one it comes up with.
  void Configure(const DisplayMode& desktop, std::vector<DisplayMode> offered);
  // Successful Set calls since the last Configure.
  int Switches();

 private:
  std::function<void(int, int)> resized_;
  std::mutex lock_;
  DisplayMode desktop_{1024, 768, 32, 60};
  std::vector<DisplayMode> offered_{{640, 480, 16, 60}, {640, 480, 32, 60}, {800, 600, 32, 60}};
  DisplayMode current_ = desktop_;
  int switches_ = 0;
};

}  // namespace backend::headless
