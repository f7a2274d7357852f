// The button's mouse and keyboard handlers: the hit test through the shape, the
// looks of pressing and releasing, clicks and the keyboard's Enter and Space.
#include "engine/layers/layer_control_button.h"
#include "engine/window/private_messages.h"

namespace VRN {
namespace {

bool IsPressKey(WPARAM key) { return key == VK_RETURN || key == VK_SPACE; }

}  // namespace

POINT CLayerControlButton::GetClientOrigin() const {
  const CLayerControl* root = this;
  while (root->GetParentLayer()) root = root->GetParentLayer();
  int x = 0;
  int y = 0;
  GetOffset(this, root, &x, &y);
  return POINT{x, y};
}

bool CLayerControlButton::HitTest(LPARAM point) const {
  if (!hitRegion) return false;
  const POINT origin = GetClientOrigin();
  // Signed: a captured pointer reports points left of and above the window.
  const int x = static_cast<SHORT>(LOWORD(point));
  const int y = static_cast<SHORT>(HIWORD(point));
  return PtInRegion(hitRegion, x - origin.x, y - origin.y) != FALSE;
}

LRESULT CLayerControlButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if (HitTest(lParam)) {
    if (!IsToggle() && buttonDown)
      SetChecked(1, 1, 1, 1);  // the held look comes back with the pointer
    else
      SetHot(IsToggle() || !(wParam & MK_LBUTTON), 1, 1, 1);
  } else if (IsToggle()) {
    SetHot(0, 1, 1, 1);
  } else {
    if (!buttonDown) SetHot(0, 1, 1, 1);
    SetChecked(0, 1, 1, 1);
  }
  return PassOn(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CLayerControlButton::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  if (HitTest(lParam)) {
    if (IsToggle()) {
      SetPressed(1, 1, 1, 1);
    } else {
      SetPressed(1, 1, 1, 0);
      SetChecked(1, 1, 1, 1);
    }
    buttonDown = 1;
  }
  return PassOn(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CLayerControlButton::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
  const bool inside = HitTest(lParam);
  if (!IsToggle()) {
    SetPressed(0, 1, 1, 1);
    SetChecked(0, 1, 1, 1);
  } else if (!inside) {
    if (!IsRadio()) SetPressed(0, 1, 1, 1);
  } else {
    SetPressed(0, 1, 1, 1);
    const bool checked = Has(kChecked);
    if (!(IsRadio() && checked)) SetChecked(IsRadio() || !checked, 1, 1, 1);
  }
  buttonDown = 0;
  return PassOn(WM_LBUTTONUP, wParam, lParam);
}

LRESULT CLayerControlButton::OnLClick(WPARAM wParam, LPARAM lParam) {
  // wParam is where the button went down, lParam where it came up.
  if (HitTest(static_cast<LPARAM>(wParam)) && HitTest(lParam)) {
    if (IsToggle())
      clickCount = 1;
    else
      CountClick();
    SetEvent(clickEvent.Get());
  }
  return PassOn(WM_LCLICK, wParam, lParam);
}

LRESULT CLayerControlButton::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (Has(kHot) && IsPressKey(wParam)) {
    if (IsToggle()) {
      SetPressed(1, 1, 1, 1);
    } else {
      SetPressed(1, 0, 0, 1);
      SetChecked(1, 1, 1, 1);
    }
    buttonDown = 1;
  }
  return PassOn(WM_KEYDOWN, wParam, lParam);
}

LRESULT CLayerControlButton::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  if (IsPressKey(wParam) && buttonDown && Has(kPressed)) {
    SetPressed(0, 1, 1, 1);
    const bool checked = Has(kChecked);
    if (IsToggle()) {
      if (!IsRadio() || !checked) SetChecked(IsRadio() || !checked, 1, 1, 1);
      buttonDown = 0;
      // The pointer decides again whether the button is hot.
      const POINT origin = GetClientOrigin();
      PostMessageA(CWindowHandler::GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(origin.x, origin.y));
    } else {
      if (!IsRadio()) SetChecked(0, 1, 1, 1);
      buttonDown = 0;
      CountClick();
      SetEvent(clickEvent.Get());
    }
  } else if (IsPressKey(wParam)) {
    // A press whose look was reset while the key was held ends without a click;
    // left set, it would keep the pointer from lighting the button again.
    buttonDown = 0;
  }
  return PassOn(WM_KEYUP, wParam, lParam);
}

LRESULT CLayerControlButton::OnMouseLeave(WPARAM wParam, LPARAM lParam) {
  EndPress(true);
  return PassOn(WM_MOUSELEAVE, wParam, lParam);
}

LRESULT CLayerControlButton::OnCaptureChanged(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != CWindowHandler::GetHandle()) EndPress(false);
  return PassOn(WM_CAPTURECHANGED, wParam, lParam);
}

void CLayerControlButton::EndPress(bool clearHot) {
  SetPressed(0, 1, 1, 1);
  if (clearHot) SetHot(0, 1, 1, 1);
  if (!IsToggle()) SetChecked(0, 1, 1, 1);
  buttonDown = 0;
}

}  // namespace VRN
