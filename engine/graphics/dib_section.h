// A DIB whose pixels belong to a GDI DIB section selected into its own memory
// DC, so that it can be blitted to a window.
#pragma once

#include "engine/graphics/dc.h"
#include "engine/graphics/dib_bitmap.h"

namespace VRN {

class CDIBSection : public CDIBitmap, public CDC {
 public:
  CDIBSection() = default;
  ~CDIBSection() override;

  // Pushes the copied entries to the section's colour table as well.
  int CopyColors(const CBitmapInfo* source, int first, int count) override;
  int Create(int width, int height, int bitCount) override;
  void Destroy() override;

  int IsValid() const { return CDIBitmap::IsValid() && hdc && hbitmap; }
  HDC GetDC() const { return hdc; }

  int ownsBitmap = 1;
  HBITMAP hbitmap = nullptr;

 private:
  void Release();
};

}  // namespace VRN
