/*
 * Paints the invalid part of the window from the layer's picture, and passes the message on while
 * there is no picture.
 */
#include "engine/layers/layer_control_viewport.h"

#include "engine/graphics/window_dc.h"

namespace VRN {

LRESULT CLayerControlViewport::OnPaint(WPARAM wParam, LPARAM lParam) {
  if (!section.IsValid() || section.GetWidth() <= 0) return PassOn(WM_PAINT, wParam, lParam);
  CPaintDC paint(hwnd_);
  if (!paint.hdc) return 1;
  const RECT& area = paint.paint.rcPaint;
  const POINT at = GetPosition();
  const RECT shown{at.x, at.y, at.x + section.GetWidth(), at.y + section.GetHeight()};
  RECT covered;
  if (!IntersectRect(&covered, &area, &shown) || !EqualRect(&covered, &area))
    FillRect(paint.hdc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The position is subtracted to get picture coordinates: with the picture at x = 10, window
  // column 30 shows picture column 20.
  BitBlt(paint.hdc, area.left, area.top, area.right - area.left, area.bottom - area.top, section.GetDC(),
         area.left - at.x, area.top - at.y, SRCCOPY);
  return 1;
}

}  // namespace VRN
