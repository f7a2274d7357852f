#include "platform/backend/backend.h"

#include <cstdlib>
#include <string_view>

#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/sdl_backend.h"

namespace backend {

Backend& Current() {
  static Backend& chosen = []() -> Backend& {
    const char* setting = std::getenv("ORVANE_BACKEND");
    if (setting && std::string_view(setting) == "headless") return headless::Instance();
    return sdl::Instance();
  }();
  return chosen;
}

}  // namespace backend
