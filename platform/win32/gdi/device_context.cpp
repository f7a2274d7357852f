// Memory device contexts and the selection and deletion of objects.
#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

namespace {

// Each non-stock bitmap counts the DCs that hold it. The count moves together with dc.bitmap,
// because DeleteObject relies on it to refuse a bitmap in use.
HGDIOBJ SelectBitmap(MemoryDcObject& dc, HGDIOBJ object, DibSectionObject& bitmap) {
  const HBITMAP previous = dc.bitmap;
  // Tested before the count, since a bitmap reselected into its own DC already has a selection and
  // would be refused below.
  if (previous == object) return previous;
  // A bitmap can be selected into one DC at a time.
  if (bitmap.selections > 0 && !bitmap.stock) return nullptr;
  if (auto* old = LookupGdiObjectAs<DibSectionObject>(previous)) --old->selections;
  ++bitmap.selections;
  dc.bitmap = static_cast<HBITMAP>(object);
  return previous;
}

// A font, unlike a bitmap, may be selected into many DCs at once.
HGDIOBJ SelectFont(MemoryDcObject& dc, HGDIOBJ object, FontObject& font) {
  // A DC starts with no font of its own and reports the stock font instead, so the caller always
  // gets a handle it can select back.
  const HFONT previous = dc.font ? dc.font : StockFont();
  if (previous == object) return previous;
  if (auto* old = LookupGdiObjectAs<FontObject>(dc.font)) --old->selections;
  ++font.selections;
  dc.font = static_cast<HFONT>(object);
  return previous;
}

}  // namespace

HDC WINAPI CreateCompatibleDC(HDC reference) {
  if (reference && !LookupGdiObjectAs<MemoryDcObject>(reference)) return nullptr;
  auto dc = std::make_unique<MemoryDcObject>();
  // The stock bitmap's count is not raised here: the tests on selections exempt stock objects.
  dc->bitmap = StockBitmap();
  return static_cast<HDC>(InsertGdiObject(std::move(dc)));
}

BOOL WINAPI DeleteDC(HDC dc) {
  auto* object = LookupGdiObjectAs<MemoryDcObject>(dc);
  if (!object) return FALSE;
  // The selections are given back before the DC goes; otherwise its bitmap and font could never be
  // deleted.
  if (auto* bitmap = LookupGdiObjectAs<DibSectionObject>(object->bitmap)) --bitmap->selections;
  if (auto* font = LookupGdiObjectAs<FontObject>(object->font)) --font->selections;
  RemoveGdiObject(dc);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  auto* memoryDc = LookupGdiObjectAs<MemoryDcObject>(dc);
  if (!memoryDc) return nullptr;
  if (auto* bitmap = LookupGdiObjectAs<DibSectionObject>(object)) return SelectBitmap(*memoryDc, object, *bitmap);
  if (auto* font = LookupGdiObjectAs<FontObject>(object)) return SelectFont(*memoryDc, object, *font);
  return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  GdiObject* found = LookupGdiObject(object);
  if (!found || dynamic_cast<MemoryDcObject*>(found)) return FALSE;
  if (auto* selectable = dynamic_cast<SelectableObject*>(found)) {
    // Stock objects are shared by the whole process, so deletion reports success and leaves them
    // in place.
    if (selectable->stock) return TRUE;
    if (selectable->selections > 0) return FALSE;
  }
  RemoveGdiObject(object);
  return TRUE;
}
