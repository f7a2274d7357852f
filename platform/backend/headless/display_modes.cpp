/*
 * Imitates an adapter's mode switching with a desktop mode, a list of offered modes and the mode
 * in force. Changes are made under lock_, and resized_ is called after it is released, so the
 * callback may ask for the current mode without deadlock.
 */
#include "platform/backend/headless/display_modes.h"

namespace backend::headless {

HeadlessDisplayModes::HeadlessDisplayModes(std::function<void(int, int)> resized) : resized_(std::move(resized)) {}

DisplayMode HeadlessDisplayModes::Current() {
  std::lock_guard guard(lock_);
  return current_;
}

bool HeadlessDisplayModes::Set(const DisplayMode& mode) {
  DisplayMode reached;
  {
    std::lock_guard guard(lock_);
    // Size and depth must match exactly: with the default modes, 640 x 480 x 32 at rate 0 finds
    // the 60 Hz mode, while rate 75 finds none.
    const auto offers = [&](const DisplayMode& candidate) {
      return candidate.width == mode.width && candidate.height == mode.height &&
             candidate.bitsPerPixel == mode.bitsPerPixel &&
             (mode.refreshRate == 0 || candidate.refreshRate == mode.refreshRate);
    };
    if (offers(desktop_)) {
      reached = desktop_;
    } else {
      auto it = std::find_if(offered_.begin(), offered_.end(), offers);
      // A refusal leaves the mode, the count and the screen size untouched.
      if (it == offered_.end()) return false;
      reached = *it;
    }
    current_ = reached;
    ++switches_;
  }
  resized_(reached.width, reached.height);
  return true;
}

void HeadlessDisplayModes::Restore() {
  DisplayMode desktop;
  {
    std::lock_guard guard(lock_);
    current_ = desktop = desktop_;
  }
  resized_(desktop.width, desktop.height);
}

void HeadlessDisplayModes::Configure(const DisplayMode& desktop, std::vector<DisplayMode> offered) {
  {
    std::lock_guard guard(lock_);
    desktop_ = current_ = desktop;
    offered_ = std::move(offered);
    switches_ = 0;
  }
  resized_(desktop.width, desktop.height);
}

int HeadlessDisplayModes::Switches() {
  std::lock_guard guard(lock_);
  return switches_;
}

}  // namespace backend::headless
