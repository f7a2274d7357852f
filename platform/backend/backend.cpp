/*
 * Picks the backend of the process from the environment and answers questions about message boxes
 * from their type flags alone. The box functions keep no state and mask the type first, so icon
 * flags do not change an answer.
 */
#include "platform/backend/backend.h"

#include <cstdlib>
#include <string_view>

#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/sdl_backend.h"

namespace backend {

Backend& Current() {
  // The initializer runs once, even when threads race to it, so changing the variable later has no
  // effect.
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

std::vector<BoxButton> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

std::size_t DefaultButton(UINT type) {
  // MB_DEFBUTTON3 is 0x200, so the shift gives 2; a Yes/No box has only indexes 0 and 1 and falls
  // back to 0.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < ButtonsOf(type).size() ? index : 0;
}

}  // namespace backend
