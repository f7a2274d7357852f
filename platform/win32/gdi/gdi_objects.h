// GDI objects behind HDC, HBITMAP and HRGN values: one process-wide table. An
// object is used by one thread at a time, as the system's are; only the table
// itself is locked.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>

#include "platform/win32/gdi/region_shape.h"

namespace win32 {

struct GdiObject {
  virtual ~GdiObject() = default;
};

// A DIB section: its header, colour table and pixels, which it owns.
struct DibSectionObject : GdiObject {
  ~DibSectionObject() override;
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  UINT colorCount = 0;
  void* bits = nullptr;
  std::size_t size = 0;
  int selections = 0;  // memory DCs that hold it
  bool stock = false;  // the 1 × 1 bitmap every new memory DC starts with
};

struct RegionObject : GdiObject {
  RegionShape shape;
};

struct MemoryDcObject : GdiObject {
  HBITMAP bitmap = nullptr;  // the selected bitmap
};

HGDIOBJ InsertGdiObject(std::unique_ptr<GdiObject> object);
GdiObject* LookupGdiObject(HGDIOBJ handle);
std::unique_ptr<GdiObject> RemoveGdiObject(HGDIOBJ handle);

template <class T>
T* LookupGdiObjectAs(HGDIOBJ handle) {
  return dynamic_cast<T*>(LookupGdiObject(handle));
}

// The bitmap a new memory DC holds until another one is selected.
HBITMAP StockBitmap();

}  // namespace win32
