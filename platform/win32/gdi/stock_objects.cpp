/*
 * Hands out stock brushes and turns brush handles into colours. A stock handle is the address of
 * an entry in kStockBrushes, which BrushColor recognises by comparing addresses, so these brushes
 * need no place in the GDI object table.
 */
#include "platform/win32/gdi/stock_objects.h"

namespace win32 {
namespace {

struct StockBrush {
  COLORREF color;
  bool hollow;
};

// GetStockObject indexes this table directly, so the entries must keep the order of the
// WHITE_BRUSH to NULL_BRUSH values.
const StockBrush kStockBrushes[] = {
    {RGB(255, 255, 255), false},  // WHITE_BRUSH
    {RGB(192, 192, 192), false},  // LTGRAY_BRUSH
    {RGB(128, 128, 128), false},  // GRAY_BRUSH
    {RGB(64, 64, 64), false},     // DKGRAY_BRUSH
    {RGB(0, 0, 0), false},        // BLACK_BRUSH
    {0, true},                    // NULL_BRUSH
};

COLORREF SystemColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    default: return RGB(0, 0, 0);
  }
}

}  // namespace

std::optional<COLORREF> BrushColor(HBRUSH brush) {
  const auto value = reinterpret_cast<UINT_PTR>(brush);
  // Small values are colour numbers plus one, not addresses: COLOR_WINDOW is 5, so 6 gives white.
  if (value >= 1 && value <= 31) return SystemColor(static_cast<int>(value) - 1);
  for (const StockBrush& stock : kStockBrushes)
    if (brush == reinterpret_cast<HBRUSH>(const_cast<StockBrush*>(&stock)))
      return stock.hollow ? std::nullopt : std::optional<COLORREF>(stock.color);
  return std::nullopt;
}

}  // namespace win32

HGDIOBJ WINAPI GetStockObject(int index) {
  if (index < WHITE_BRUSH || index > NULL_BRUSH) return nullptr;
  return const_cast<win32::StockBrush*>(&win32::kStockBrushes[index]);
}
