/*
 * Creates and ends the DCs of windows and fills rectangles through them. GetDC clips its DC to the
 * whole client area, BeginPaint to the area taken from the window's pending update. Drawing writes
 * to the shared framebuffer under its lock and sets drawn on the DC; ReleaseDC, which EndPaint
 * also goes through, presents the window if that flag is set. Every DC obtained here therefore has
 * to be released, or its drawing is not presented by this path.
 */
#include "platform/win32/gdi/window_dc.h"

#include "platform/win32/gdi/stock_objects.h"
#include "platform/win32/user/window_pixels.h"

using namespace win32;

namespace {

HDC NewWindowDc(HWND window, const RECT& clip) {
  auto dc = std::make_unique<WindowDcObject>();
  dc->window = window;
  dc->clip = clip;
  return static_cast<HDC>(InsertGdiObject(std::move(dc)));
}

}  // namespace

HDC WINAPI GetDC(HWND window) {
  RECT client;
  if (!GetClientRect(window, &client)) return nullptr;
  return NewWindowDc(window, client);
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
  auto* object = LookupGdiObjectAs<WindowDcObject>(dc);
  if (!object || object->window != window) return 0;
  // The flag is copied first because the result of RemoveGdiObject is discarded, which destroys
  // the object.
  const bool drawn = object->drawn;
  RemoveGdiObject(dc);
  if (drawn) user::PresentWindow(window);
  return 1;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (!paint || !IsWindow(window)) return nullptr;
  *paint = PAINTSTRUCT{};
  RECT area{};
  bool erase = false;
  user::TakeUpdate(window, area, erase);
  paint->rcPaint = area;
  // The DC has to exist before WM_ERASEBKGND is sent, since the message carries its handle for the
  // window to draw the background with.
  paint->hdc = NewWindowDc(window, area);
  // fErase tells the painter that the background still needs erasing.
  paint->fErase = erase && !SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(window, paint->hdc);
  return TRUE;
}

HWND WINAPI WindowFromDC(HDC dc) {
  auto* object = LookupGdiObjectAs<WindowDcObject>(dc);
  return object ? object->window : nullptr;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  auto* object = LookupGdiObjectAs<WindowDcObject>(dc);
  const std::optional<COLORREF> color = BrushColor(brush);
  if (!object || !rect) return 0;
  // A brush without a colour, such as the hollow one, paints nothing and still reports success.
  if (!color) return 1;
  const auto target = user::DrawTargetOf(object->window);
  if (!target) return 0;
  RECT area;
  if (!IntersectRect(&area, rect, &object->clip) || !IntersectRect(&area, &area, &target->visible)) return 1;
  const std::uint32_t pixel = (GetRValue(*color) << 16) | (GetGValue(*color) << 8) | GetBValue(*color);
  user::Framebuffer& framebuffer = *target->framebuffer;
  std::lock_guard guard(framebuffer.lock);
  for (int y = area.top; y < area.bottom; ++y) {
    const int row = y + target->origin.y;
    if (row < 0 || row >= framebuffer.height) continue;
    for (int x = area.left; x < area.right; ++x) {
      const int column = x + target->origin.x;
      if (column >= 0 && column < framebuffer.width)
        framebuffer.pixels[static_cast<std::size_t>(row) * framebuffer.width + column] = pixel;
    }
  }
  object->drawn = true;
  return 1;
}
