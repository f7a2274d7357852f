/*
 * Pumps messages until WM_QUIT, whose wParam becomes the result; messages taken by PreTranslate
 * are not dispatched.
 */
#include "engine/window/message_loop.h"

#include "engine/window/window_handler.h"

namespace VRN {

int RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    if (CWindowHandler::PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace VRN
