// Memory device contexts and the selection and deletion of objects.
#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

HDC WINAPI CreateCompatibleDC(HDC reference) {
  if (reference && !LookupGdiObjectAs<MemoryDcObject>(reference)) return nullptr;
  auto dc = std::make_unique<MemoryDcObject>();
  dc->bitmap = StockBitmap();
  return static_cast<HDC>(InsertGdiObject(std::move(dc)));
}

BOOL WINAPI DeleteDC(HDC dc) {
  auto* object = LookupGdiObjectAs<MemoryDcObject>(dc);
  if (!object) return FALSE;
  if (auto* bitmap = LookupGdiObjectAs<DibSectionObject>(object->bitmap)) --bitmap->selections;
  RemoveGdiObject(dc);
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  auto* memoryDc = LookupGdiObjectAs<MemoryDcObject>(dc);
  auto* bitmap = LookupGdiObjectAs<DibSectionObject>(object);
  if (!memoryDc || !bitmap) return nullptr;
  const HBITMAP previous = memoryDc->bitmap;
  if (previous == object) return previous;
  // A bitmap can be selected into one DC at a time.
  if (bitmap->selections > 0 && !bitmap->stock) return nullptr;
  if (auto* old = LookupGdiObjectAs<DibSectionObject>(previous)) --old->selections;
  ++bitmap->selections;
  memoryDc->bitmap = static_cast<HBITMAP>(object);
  return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  GdiObject* found = LookupGdiObject(object);
  if (!found || dynamic_cast<MemoryDcObject*>(found)) return FALSE;
  if (auto* bitmap = dynamic_cast<DibSectionObject*>(found)) {
    if (bitmap->stock) return TRUE;
    if (bitmap->selections > 0) return FALSE;
  }
  RemoveGdiObject(object);
  return TRUE;
}
