/*
 * Polls the pointer on a repeating timer that runs from OnEnable to OnDisable, and posts
 * WM_MOUSELEAVE when it is no longer over the window.
 */
#include "engine/window/handler_track_mouse_leave.h"

#include "engine/window/pointer.h"

namespace VRN {

void CWindowHandlerTrackMouseLeave::OnEnable() {
  left_ = 0;
  timer_ = hwnd_ ? SetTimer(hwnd_, TimerId(), GetPollInterval(), nullptr) : 0;
}

void CWindowHandlerTrackMouseLeave::OnDisable() {
  if (timer_) KillTimer(hwnd_, TimerId());
  timer_ = 0;
  left_ = 0;
}

LRESULT CWindowHandlerTrackMouseLeave::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  left_ = 0;
  return PassOn(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CWindowHandlerTrackMouseLeave::OnTimer(WPARAM wParam, LPARAM lParam) {
  // left_ holds back further reports until OnMouseMove clears it.
  if (wParam == TimerId() && timer_ && !left_ && !IsPointerOver(hwnd_)) {
    left_ = 1;
    PostMessageA(hwnd_, WM_MOUSELEAVE, 0, 0);
  }
  return PassOn(WM_TIMER, wParam, lParam);
}

}  // namespace VRN
