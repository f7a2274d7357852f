/*
 * Passes what happens to the frame window on to its direct children. ForEachChild walks the
 * children of hwnd_, and the handlers differ only in whether they send, post or call a window
 * function for each child. Except for the close question, each message also goes through PassOn,
 * whose result is the answer.
 */
#include "engine/window/handler_frame.h"

namespace VRN {

template <class Action>
void CWindowHandlerFrame::ForEachChild(Action action) const {
  // The next sibling is looked up after the action returns, so an action must leave the child in
  // place.
  for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) action(child);
}

int CWindowHandlerFrame::CanClose() {
  int answer = 1;
  ForEachChild([&](HWND child) {
    // A nonzero reply means that this child is ready. The return leaves only the lambda, so the
    // remaining children are still asked.
    if (::SendMessageA(child, WM_CLOSE, 0, 0)) return;
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);  // retried once the child is ready
    answer = 0;
  });
  return answer;
}

LRESULT CWindowHandlerFrame::OnSize(WPARAM wParam, LPARAM lParam) {
  ForEachChild([&](HWND child) { MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); });
  return PassOn(WM_SIZE, wParam, lParam);
}

LRESULT CWindowHandlerFrame::OnActivate(WPARAM wParam, LPARAM lParam) {
  // The high word is nonzero for a minimised window, so a frame activated while minimised keeps
  // its children disabled.
  const BOOL enable = LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
  ForEachChild([&](HWND child) { EnableWindow(child, enable); });
  return PassOn(WM_ACTIVATE, wParam, lParam);
}

LRESULT CWindowHandlerFrame::RelayPosted(UINT message, WPARAM wParam, LPARAM lParam) {
  ForEachChild([&](HWND child) { PostMessageA(child, message, wParam, lParam); });
  return PassOn(message, wParam, lParam);
}

LRESULT CWindowHandlerFrame::RelaySent(UINT message, WPARAM wParam, LPARAM lParam) {
  ForEachChild([&](HWND child) { ::SendMessageA(child, message, wParam, lParam); });
  return PassOn(message, wParam, lParam);
}

LRESULT CWindowHandlerFrame::OnKeyDown(WPARAM wParam, LPARAM lParam) { return RelayPosted(WM_KEYDOWN, wParam, lParam); }
LRESULT CWindowHandlerFrame::OnKeyUp(WPARAM wParam, LPARAM lParam) { return RelayPosted(WM_KEYUP, wParam, lParam); }
LRESULT CWindowHandlerFrame::OnSysChar(WPARAM wParam, LPARAM lParam) { return RelayPosted(WM_SYSCHAR, wParam, lParam); }
LRESULT CWindowHandlerFrame::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
  return RelayPosted(WM_SYSKEYDOWN, wParam, lParam);
}
LRESULT CWindowHandlerFrame::OnSysKeyUp(WPARAM wParam, LPARAM lParam) {
  return RelayPosted(WM_SYSKEYUP, wParam, lParam);
}

LRESULT CWindowHandlerFrame::OnQueryNewPalette(WPARAM wParam, LPARAM lParam) {
  LRESULT answer = PassOn(WM_QUERYNEWPALETTE, wParam, lParam);
  // Results are combined with OR, so one nonzero reply from a child is enough to make the answer
  // nonzero.
  ForEachChild([&](HWND child) { answer |= ::SendMessageA(child, WM_QUERYNEWPALETTE, wParam, lParam); });
  return answer;
}

LRESULT CWindowHandlerFrame::OnPaletteChanged(WPARAM wParam, LPARAM lParam) {
  return RelaySent(WM_PALETTECHANGED, wParam, lParam);
}
LRESULT CWindowHandlerFrame::OnPaletteIsChanging(WPARAM wParam, LPARAM lParam) {
  return RelaySent(WM_PALETTEISCHANGING, wParam, lParam);
}

}  // namespace VRN
