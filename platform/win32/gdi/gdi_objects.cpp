/*
 * Keeps the GDI objects of the process in one handle table that owns them. Insert hands an object
 * over, Lookup lends a plain pointer that is good until the object is removed, and Remove gives
 * ownership back, so a caller that ignores the result destroys the object.
 */
#include "platform/win32/gdi/gdi_objects.h"

#include "platform/win32/kernel/handle_table.h"

namespace win32 {
namespace {

using GdiHandles = HandleTable<HGDIOBJ, std::unique_ptr<GdiObject>>;

GdiHandles& Table() {
  static auto* table = new GdiHandles(0x10000000);
  return *table;
}

}  // namespace

DibSectionObject::~DibSectionObject() {
  if (bits) VirtualFree(bits, 0, MEM_RELEASE);
}

HGDIOBJ InsertGdiObject(std::unique_ptr<GdiObject> object) { return Table().Insert(std::move(object)); }

GdiObject* LookupGdiObject(HGDIOBJ handle) {
  // An unknown handle reaches the lambda as a null pointer and comes back as null.
  return Table().With(handle, [](std::unique_ptr<GdiObject>* object) { return object ? object->get() : nullptr; });
}

std::unique_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle) {
  std::optional<std::unique_ptr<GdiObject>> object = Table().Remove(handle);
  return object ? std::move(*object) : nullptr;
}

// The 1 by 1 placeholder that a new memory DC holds. It has no pixel memory, which is why
// SelectedDib reports it as no bitmap at all.
HBITMAP StockBitmap() {
  static HBITMAP stock = [] {
    auto bitmap = std::make_unique<DibSectionObject>();
    bitmap->header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    bitmap->stock = true;
    return static_cast<HBITMAP>(InsertGdiObject(std::move(bitmap)));
  }();
  return stock;
}

DibSectionObject* SelectedDib(HDC dc) {
  auto* memoryDc = LookupGdiObjectAs<MemoryDcObject>(dc);
  if (!memoryDc) return nullptr;
  auto* dib = LookupGdiObjectAs<DibSectionObject>(memoryDc->bitmap);
  return dib && !dib->stock ? dib : nullptr;
}

}  // namespace win32
