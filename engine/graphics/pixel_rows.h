// Expansion of 8-bit rows to blue, green, red through a colour table.
#pragma once

#include <windows.h>

#include <vector>

#include "engine/graphics/dib_bitmap.h"

namespace VRN {

// The colour table of a bitmap as 256 entries; indices past its colour count are black.
class PixelPalette {
 public:
  explicit PixelPalette(const CBitmapInfo* bitmap);
  void Expand(BYTE* out, const BYTE* indices, int count) const;

 private:
  BYTE entries_[256][3]{};
};

// A row of 24-bit pixels from an 8- or 24-bit bitmap: the pixels themselves,
// or their expansion into a buffer of this object.
class ColorRowReader {
 public:
  ColorRowReader(const CDIBitmap* bitmap, int width);
  const BYTE* Row(int x, int y);

 private:
  const CDIBitmap* bitmap_;
  int width_;
  PixelPalette palette_;
  std::vector<BYTE> expanded_;
};

}  // namespace VRN
