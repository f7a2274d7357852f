#include "platform/backend/backend.h"

#include "platform/backend/headless/headless.h"

namespace backend {

Backend& Current() {
  // Only the headless backend exists so far; the desktop one joins it with the windows.
  return headless::Instance();
}

}  // namespace backend
