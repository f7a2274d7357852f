/*
 * Decides when the pointer has come to rest and when it has moved off again. While not hovering,
 * each move sets anchor_ and restarts the timer; when the timer fires with the pointer still near
 * the anchor, a hover is posted. While hovering, moves are only measured against the anchor.
 */
#include "engine/window/handler_track_mouse_hover.h"

#include <cstdlib>

#include "engine/window/pointer.h"

namespace VRN {
namespace {

// Rebuilds the key flags that a mouse message would carry, since a timer message has none.
WPARAM MouseKeyFlags() {
  const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  WPARAM flags = 0;
  if (held(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (held(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (held(VK_SHIFT)) flags |= MK_SHIFT;
  if (held(VK_CONTROL)) flags |= MK_CONTROL;
  if (held(VK_MBUTTON)) flags |= MK_MBUTTON;
  return flags;
}

}  // namespace

void CWindowHandlerTrackMouseHover::StopTimer() {
  if (timer_) KillTimer(hwnd_, TimerId());
  timer_ = 0;
}

void CWindowHandlerTrackMouseHover::Reset() {
  StopTimer();
  hovering_ = 0;
  anchor_ = POINT{kNoAnchor, kNoAnchor};
}

void CWindowHandlerTrackMouseHover::OnEnable() {
  Reset();
  if (!hwnd_) return;
  // Hover detection starts from where the pointer is now.
  const POINT point = PointerInClient(hwnd_);
  // Goes through OnMouseMove, which sets the anchor and starts the timer even if the pointer stays
  // still.
  PostMessageA(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void CWindowHandlerTrackMouseHover::OnDisable() { Reset(); }

bool CWindowHandlerTrackMouseHover::NearAnchor(POINT point) {
  return std::labs(static_cast<long>(point.x) - anchor_.x) <= GetHoverWidth() &&
         std::labs(static_cast<long>(point.y) - anchor_.y) <= GetHoverHeight();
}

LRESULT CWindowHandlerTrackMouseHover::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  const POINT point{LOWORD(lParam), HIWORD(lParam)};
  if (hovering_) {
    // With a width of 4, a distance of 4 ends a hover, though NearAnchor still accepts it as rest.
    if (std::labs(static_cast<long>(point.x) - anchor_.x) >= GetHoverWidth() ||
        std::labs(static_cast<long>(point.y) - anchor_.y) >= GetHoverHeight()) {
      hovering_ = 0;
      PostMessageA(hwnd_, WM_MOUSEUNHOVER, wParam, lParam);
    }
  } else {
    anchor_ = point;
    hovering_ = 0;
    // The identifier is the same each time, so SetTimer replaces the running timer and the wait
    // begins anew.
    timer_ = hwnd_ ? SetTimer(hwnd_, TimerId(), GetHoverTime(), nullptr) : 0;
  }
  return PassOn(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CWindowHandlerTrackMouseHover::OnTimer(WPARAM wParam, LPARAM lParam) {
  if (wParam != TimerId() || !timer_) return PassOn(WM_TIMER, wParam, lParam);
  if (!hovering_) {
    const POINT point = PointerInClient(hwnd_);
    if (IsPointerOver(hwnd_) && NearAnchor(point)) {
      hovering_ = 1;
      anchor_ = point;
      PostMessageA(hwnd_, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(point.x, point.y));
    }
  }
  // Stopped whether or not a hover was found; the next move starts it again.
  StopTimer();
  return PassOn(WM_TIMER, wParam, lParam);
}

LRESULT CWindowHandlerTrackMouseHover::OnMouseHover(WPARAM wParam, LPARAM lParam) {
  // False for the message posted by OnTimer, which has already set the state; a hover message from
  // elsewhere takes its anchor here.
  if (!hovering_) {
    hovering_ = 1;
    anchor_ = PointerInClient(hwnd_);
  }
  return PassOn(WM_MOUSEHOVER, wParam, lParam);
}

LRESULT CWindowHandlerTrackMouseHover::OnMouseUnhover(WPARAM wParam, LPARAM lParam) {
  hovering_ = 0;
  return PassOn(WM_MOUSEUNHOVER, wParam, lParam);
}

}  // namespace VRN
