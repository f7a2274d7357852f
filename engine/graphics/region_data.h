// A rectangle list in the RGNDATA layout, read from a region or built from the
// opaque pixels of a mask, and handed to ExtCreateRegion.
#pragma once

#include <windows.h>

#include "engine/graphics/dib_bitmap.h"

namespace VRN {

class CRegionData {
 public:
  CRegionData() = default;
  CRegionData(const CRegionData&) = delete;
  CRegionData& operator=(const CRegionData&) = delete;
  ~CRegionData();

  // Room for at least count rectangles (at least one); 0 when memory runs out.
  DWORD Reserve(DWORD count);
  void SetCount(DWORD count);
  DWORD Append(const RECT* rects, DWORD n);
  DWORD ReadRegion(HRGN region);
  // The rectangles of all non-zero pixels of an 8-bit mask.
  DWORD FromBitmap(const CDIBitmap* mask);

  DWORD GetCount() const { return data ? data->rdh.nCount : 0; }
  RECT* GetRects() const { return data ? reinterpret_cast<RECT*>(data->Buffer) : nullptr; }
  // Bytes of the header and the rectangles in use: the size ExtCreateRegion takes.
  DWORD GetSize() const { return sizeof(RGNDATAHEADER) + GetCount() * sizeof(RECT); }

  int owns = 1;
  RGNDATA* data = nullptr;

 private:
  void Release();
};

}  // namespace VRN
