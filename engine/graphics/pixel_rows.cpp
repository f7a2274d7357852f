/*
 * Presents 8- and 24-bit bitmaps alike as rows of blue, green and red bytes. ColorRowReader hands
 * out 24-bit pixels in place and sends 8-bit ones through its PixelPalette.
 */
#include "engine/graphics/pixel_rows.h"

#include <algorithm>

namespace VRN {

PixelPalette::PixelPalette(const CBitmapInfo* bitmap) {
  if (bitmap->GetBitCount() != 8) return;
  const RGBQUAD* colors = bitmap->GetColors();
  const int count = std::min(bitmap->GetColorCount(), 256);
  for (int i = 0; i < count; ++i) {
    entries_[i][0] = colors[i].rgbBlue;
    entries_[i][1] = colors[i].rgbGreen;
    entries_[i][2] = colors[i].rgbRed;
  }
}

void PixelPalette::Expand(BYTE* out, const BYTE* indices, int count) const {
  for (int i = 0; i < count; ++i, out += 3) {
    const BYTE* entry = entries_[indices[i]];
    out[0] = entry[0];
    out[1] = entry[1];
    out[2] = entry[2];
  }
}

ColorRowReader::ColorRowReader(const CDIBitmap* bitmap, int width)
    : bitmap_(bitmap), width_(width), palette_(bitmap) {
  // An empty buffer is also the sign, tested in Row, that no expansion is needed.
  if (bitmap->GetBitCount() == 8) expanded_.resize(static_cast<std::size_t>(width) * 3);
}

const BYTE* ColorRowReader::Row(int x, int y) {
  const BYTE* pixels = bitmap_->GetPixelAddress(x, y);
  if (expanded_.empty()) return pixels;
  palette_.Expand(expanded_.data(), pixels, width_);
  // The next call overwrites this buffer, so an expanded row is good just until then.
  return expanded_.data();
}

}  // namespace VRN
