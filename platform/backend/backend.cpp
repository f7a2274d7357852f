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

int PassiveAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDIGNORE;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

}  // namespace backend
