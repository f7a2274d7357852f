#include "platform/backend/first_frame_exit.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace backend {
namespace {

enum class Ending { None, Exit, StopThenExit };

Ending Setting() {
  const char* setting = std::getenv("ORVANE_EXIT_AFTER_FIRST_FRAME");
  if (!setting || !*setting || std::string_view(setting) == "0") return Ending::None;
  return std::string_view(setting) == "stop" ? Ending::StopThenExit : Ending::Exit;
}

}  // namespace

void AfterPresent(const std::uint32_t* pixels, int width, int height) {
  static const Ending ending = Setting();
  if (ending == Ending::None || width <= 0 || height <= 0) return;
  const std::uint32_t* end = pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The window shows black until the stage composes its first picture.
  if (std::all_of(pixels, end, [](std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0; })) return;
  if (ending == Ending::StopThenExit) raise(SIGSTOP);
  std::_Exit(0);  // no teardown: the figure is the start-up alone
}

}  // namespace backend
