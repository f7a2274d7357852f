/*
 * Turns an accelerator key into a WM_COMMAND carrying SC_CLOSE, and that command into a posted
 * WM_CLOSE.
 */
#include "engine/window/handler_hot_key_close.h"

namespace VRN {

CWindowHandlerHotKeyClose::CWindowHandlerHotKeyClose(CWindowHandler* parent) : CWindowHandler(parent) {
  ACCEL shiftEscape{FVIRTKEY | FNOINVERT | FSHIFT, VK_ESCAPE, SC_CLOSE};
  table_ = CreateAcceleratorTableA(&shiftEscape, 1);
}

CWindowHandlerHotKeyClose::~CWindowHandlerHotKeyClose() {
  Release();
  if (ownsTable_ && table_) DestroyAcceleratorTable(table_);
}

int CWindowHandlerHotKeyClose::PreTranslateMessage(MSG* message) {
  return TranslateAcceleratorA(message->hwnd, table_, message);
}

LRESULT CWindowHandlerHotKeyClose::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word of 1 limits this to accelerators; other commands are passed on.
  if (HIWORD(wParam) == 1 && LOWORD(wParam) == SC_CLOSE) {
    // Posted, so closing starts only after this command has been handled.
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    return 0;
  }
  return PassOn(WM_COMMAND, wParam, lParam);
}

}  // namespace VRN
