/*
 * Keeps a cursor handle and applies it whenever the window receives WM_SETCURSOR for its own
 * client area.
 */
#include "engine/window/handler_set_cursor.h"

namespace VRN {

CWindowHandlerSetCursor::CWindowHandlerSetCursor(CWindowHandler* parent) : CWindowHandler(parent) {
  SetCursorHandle(LoadCursorA(nullptr, IDC_ARROW));
}

void CWindowHandlerSetCursor::AskForCursor() const {
  // Without a window nothing is posted; OnEnable asks again later.
  if (hwnd_) PostMessageA(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), HTCLIENT);
}

HCURSOR CWindowHandlerSetCursor::SetCursorHandle(HCURSOR cursor) {
  cursor_ = cursor;
  AskForCursor();
  return cursor_;
}

LRESULT CWindowHandlerSetCursor::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
    SetCursor(cursor_);
    // Nonzero ends the processing, so no later handler replaces the shape.
    return 1;
  }
  return PassOn(WM_SETCURSOR, wParam, lParam);
}

}  // namespace VRN
