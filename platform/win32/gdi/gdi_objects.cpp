#include "platform/win32/gdi/gdi_objects.h"

#include <unordered_map>

namespace win32 {
namespace {

struct GdiTable {
  std::mutex lock;
  std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
};

GdiTable& Table() {
  static GdiTable* table = new GdiTable;
  return *table;
}

}  // namespace

DibSectionObject::~DibSectionObject() {
  if (bits) VirtualFree(bits, 0, MEM_RELEASE);
}

HGDIOBJ InsertGdiObject(std::unique_ptr<GdiObject> object) {
  GdiTable& table = Table();
  std::lock_guard guard(table.lock);
  HGDIOBJ handle = object.get();
  table.objects.emplace(handle, std::move(object));
  return handle;
}

GdiObject* LookupGdiObject(HGDIOBJ handle) {
  GdiTable& table = Table();
  std::lock_guard guard(table.lock);
  auto it = table.objects.find(handle);
  return it == table.objects.end() ? nullptr : it->second.get();
}

std::unique_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle) {
  GdiTable& table = Table();
  std::lock_guard guard(table.lock);
  auto it = table.objects.find(handle);
  if (it == table.objects.end()) return nullptr;
  std::unique_ptr<GdiObject> object = std::move(it->second);
  table.objects.erase(it);
  return object;
}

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
