/*
 * Takes and returns window DCs. Get and Begin first give back the DC already held, using the
 * window stored with it.
 */
#include "engine/graphics/window_dc.h"

namespace VRN {

HDC CWindowDC::Get(HWND target) {
  Release();
  window = target;
  hdc = GetDC(target);
  return hdc;
}

int CWindowDC::Release() {
  int released = 0;
  if (ownsDC && hdc) released = ReleaseDC(window, hdc);
  hdc = nullptr;
  // Null can't mark "no window", since GetDC takes null as the whole screen.
  window = kNoWindow;
  return released;
}

HDC CPaintDC::Begin(HWND target) {
  End();
  window = target;
  RECT update;
  if (!GetUpdateRect(target, &update, FALSE)) return nullptr;  // nothing to paint
  hdc = BeginPaint(target, &paint);
  painting = hdc != nullptr;
  return hdc;
}

void CPaintDC::End() {
  if (ownsDC && hdc && IsWindow(window)) EndPaint(window, &paint);
  hdc = nullptr;
  painting = FALSE;
}

}  // namespace VRN
