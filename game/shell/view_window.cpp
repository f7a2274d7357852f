/*
 * Handles the view's messages for repainting and for the pointer, then passes each one on. Setting
 * a null cursor hides the pointer, and the arrow brings it back.
 */
#include "game/shell/view_window.h"

LRESULT CViewWindow::OnEraseBkgnd(WPARAM wParam, LPARAM lParam) {
  // An erase with no update region pending marks the whole client area, so that a paint follows.
  if (!GetUpdateRect(hwnd_, nullptr, FALSE)) InvalidateRect(hwnd_, nullptr, FALSE);
  return PassOn(WM_ERASEBKGND, wParam, lParam);
}

LRESULT CViewWindow::OnMouseHover(WPARAM wParam, LPARAM lParam) {
  setCursor_.SetCursorHandle(nullptr);
  return PassOn(WM_MOUSEHOVER, wParam, lParam);
}

LRESULT CViewWindow::OnChar(WPARAM wParam, LPARAM lParam) {
  PostMessageA(hwnd_, WM_MOUSEHOVER, 0, 0);  // typing hides the pointer
  return PassOn(WM_CHAR, wParam, lParam);
}

LRESULT CViewWindow::OnMouseUnhover(WPARAM wParam, LPARAM lParam) {
  setCursor_.SetCursorHandle(LoadCursorA(nullptr, IDC_ARROW));
  return PassOn(VRN::WM_MOUSEUNHOVER, wParam, lParam);
}
