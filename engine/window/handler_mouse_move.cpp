/*
 * Moves the pointer along a straight line, one step for each timer message, while step_ is
 * nonzero.
 */
#include "engine/window/handler_mouse_move.h"

#include <algorithm>
#include <cstdlib>

namespace VRN {

void CWindowHandlerMouseMove::StopTimer() {
  if (timer_) KillTimer(hwnd_, TimerId());
  timer_ = 0;
}

void CWindowHandlerMouseMove::Reset() {
  StopTimer();
  step_ = 0;
  last_ = start_ = target_ = POINT{};
}

LRESULT CWindowHandlerMouseMove::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  const POINT reported{LOWORD(lParam), HIWORD(lParam)};
  if (step_ && (reported.x != last_.x || reported.y != last_.y)) StopTimer();
  return PassOn(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CWindowHandlerMouseMove::OnTimer(WPARAM wParam, LPARAM lParam) {
  if (wParam != TimerId() || !step_) return PassOn(WM_TIMER, wParam, lParam);
  // For a distance of 320 by 130 this gives 5 steps, the first moving 64 by 26. Below 128 pixels
  // there is one jump.
  int steps = std::max(std::abs(target_.x - start_.x), std::abs(target_.y - start_.y)) / 64;
  if (steps < 2) steps = 1;
  POINT position{start_.x + step_ * (target_.x - start_.x) / steps, start_.y + step_ * (target_.y - start_.y) / steps};
  if (position.x == target_.x && position.y == target_.y) StopTimer();
  // Remembered in client coordinates, so that OnMouseMove can tell the move caused by SetCursorPos
  // from the user's own.
  last_ = position;
  ClientToScreen(hwnd_, &position);
  SetCursorPos(position.x, position.y);
  ++step_;
  return PassOn(WM_TIMER, wParam, lParam);
}

}  // namespace VRN
