/*
 * Follows each button from press to release and posts a click message if no other button
 * interfered. A press is recorded in presses_ and captures the mouse, so that the release arrives
 * even from outside the window. A second button or a lost capture clears the records, and the
 * releases that follow then produce nothing.
 */
#include "engine/window/handler_single_click.h"

namespace VRN {
namespace {

// Both arrays are indexed by Button, so their order must stay left, middle, right.
constexpr int kButtonKeys[] = {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON};
constexpr UINT kClickMessages[] = {WM_LCLICK, WM_MCLICK, WM_RCLICK};

bool IsHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

CWindowHandlerSingleClick::CWindowHandlerSingleClick(CWindowHandler* parent) : CWindowHandler(parent) { Reset(); }

void CWindowHandlerSingleClick::Reset() {
  for (Press& press : presses_) press = Press{};
}

void CWindowHandlerSingleClick::Cancel() {
  for (Press& press : presses_) press.down = 0;
  ReleaseCapture();
}

bool CWindowHandlerSingleClick::OtherPressInProgress(Button button) const {
  for (int other = 0; other < kButtons; ++other)
    if (other != button && presses_[other].down) return true;
  return false;
}

LRESULT CWindowHandlerSingleClick::ButtonDown(Button button, UINT message, WPARAM wParam, LPARAM lParam) {
  bool otherHeld = false;
  for (int other = 0; other < kButtons; ++other)
    if (other != button && IsHeld(kButtonKeys[other])) otherHeld = true;
  // The key state also catches a button pressed outside this window, which has no record. If right
  // goes down while left is held, neither release gives a click.
  if (otherHeld || OtherPressInProgress(button)) {
    Cancel();
  } else {
    presses_[button] = Press{1, LOWORD(lParam), HIWORD(lParam)};
    SetCapture(hwnd_);
  }
  return PassOn(message, wParam, lParam);
}

LRESULT CWindowHandlerSingleClick::ButtonUp(Button button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (OtherPressInProgress(button)) {
    Cancel();
  } else if (presses_[button].down) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED and so enters OnCaptureChanged.
    // The copy keeps the press point for the message.
    presses_[button].down = 0;
    const Press press = presses_[button];
    ReleaseCapture();
    RECT client{};
    GetClientRect(hwnd_, &client);
    const POINT release{LOWORD(lParam), HIWORD(lParam)};
    // A release 5 pixels left of the window arrives as x = 65531, which is outside the client
    // rectangle, so no click is posted.
    if (PtInRect(&client, release))
      PostMessageA(hwnd_, kClickMessages[button], MAKEWPARAM(press.x, press.y), lParam);
  }
  return PassOn(message, wParam, lParam);
}

LRESULT CWindowHandlerSingleClick::OnLButtonDown(WPARAM w, LPARAM l) { return ButtonDown(kLeft, WM_LBUTTONDOWN, w, l); }
LRESULT CWindowHandlerSingleClick::OnMButtonDown(WPARAM w, LPARAM l) { return ButtonDown(kMiddle, WM_MBUTTONDOWN, w, l); }
LRESULT CWindowHandlerSingleClick::OnRButtonDown(WPARAM w, LPARAM l) { return ButtonDown(kRight, WM_RBUTTONDOWN, w, l); }
LRESULT CWindowHandlerSingleClick::OnLButtonUp(WPARAM w, LPARAM l) { return ButtonUp(kLeft, WM_LBUTTONUP, w, l); }
LRESULT CWindowHandlerSingleClick::OnMButtonUp(WPARAM w, LPARAM l) { return ButtonUp(kMiddle, WM_MBUTTONUP, w, l); }
LRESULT CWindowHandlerSingleClick::OnRButtonUp(WPARAM w, LPARAM l) { return ButtonUp(kRight, WM_RBUTTONUP, w, l); }

LRESULT CWindowHandlerSingleClick::OnCaptureChanged(WPARAM wParam, LPARAM lParam) {
  // The window taking the capture may be this one again, and then the presses stand.
  if (reinterpret_cast<HWND>(lParam) != hwnd_)
    for (Press& press : presses_) press.down = 0;
  return PassOn(WM_CAPTURECHANGED, wParam, lParam);
}

}  // namespace VRN
