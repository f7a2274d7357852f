// GDI objects behind HDC, HBITMAP, HFONT and HRGN values: one process-wide table. An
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

// An object that DCs hold: it cannot be deleted while selected; a stock one is never deleted.
struct SelectableObject : GdiObject {
  int selections = 0;  // memory DCs that hold it
  bool stock = false;
};

// A DIB section: its header, colour table and pixels, which it owns. The stock one is the
// 1 × 1 bitmap every new memory DC starts with.
struct DibSectionObject : SelectableObject {
  ~DibSectionObject() override;
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  UINT colorCount = 0;
  void* bits = nullptr;
  std::size_t size = 0;
};

class FontFace;

// A font as realised: the description GetObjectA answers and the scaled face that draws it.
// The stock one is the font every new memory DC starts with.
struct FontObject : SelectableObject {
  LOGFONTA realised{};
  const FontFace* face = nullptr;  // kept for the process's life by the face cache
};

struct RegionObject : GdiObject {
  RegionShape shape;
};

struct MemoryDcObject : GdiObject {
  HBITMAP bitmap = nullptr;  // the selected bitmap
  HFONT font = nullptr;      // the selected font; null until one is selected: the stock font
  int backgroundMode = OPAQUE;
  COLORREF backgroundColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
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
// The font a memory DC draws with until another one is selected.
HFONT StockFont();
// The DIB section selected into a memory DC; null for the stock bitmap and other handles.
DibSectionObject* SelectedDib(HDC dc);

}  // namespace win32
