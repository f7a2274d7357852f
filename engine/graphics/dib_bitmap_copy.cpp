// Copies, fills and channel copies between 8- and 24-bit bitmaps.
#include <algorithm>
#include <cstring>

#include "engine/graphics/bitmap_clip.h"
#include "engine/graphics/pixel_rows.h"

namespace VRN {
namespace {

// The lowest address of rows y ... y + count - 1, whatever the row order.
BYTE* RowBlock(const CDIBitmap* bitmap, int y, int count) {
  // In a bottom-up bitmap the last row of the block has the lowest address: of rows 2 to 4 in a
  // height of 10, row 4 comes first, as stored row 5.
  return std::min(bitmap->GetPixelAddress(0, y), bitmap->GetPixelAddress(0, y + count - 1));
}

}  // namespace

int CDIBitmap::Copy(const CDIBitmap* source, int dx, int dy, int sx, int sy, int width, int height) {
  const bool indexed = HasDepth(source, 8) && HasDepth(this, 24);
  const bool same = (HasDepth(source, 8) && HasDepth(this, 8)) || (HasDepth(source, 24) && HasDepth(this, 24));
  // Copying 24-bit pixels to an 8-bit bitmap is refused; CopyChannel does that for one colour
  // byte.
  if (!indexed && !same) return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {source, sx, sy}};
  if (!ClipOrigins(origins, width, height)) return 0;
  const BYTE* sourceBlock = RowBlock(source, origins[1].y, height);
  BYTE* block = RowBlock(this, origins[0].y, height);
  // Whole rows of equal pictures lie in one piece: one move for all of them.
  if (same && width == GetWidth() && width == source->GetWidth() &&
      (header->bmiHeader.biHeight > 0) == (source->header->bmiHeader.biHeight > 0)) {
    // Equal width and depth give equal strides, and the same sign of biHeight gives the same row
    // order, so a plain move keeps each row in place. Row padding is moved too.
    std::memmove(block, sourceBlock, GetStride() * height);
    return 1;
  }
  // For a 24-bit source the palette stays black and isn't used.
  const PixelPalette palette(source);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * GetBitCount() / 8;
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(origins[0].x, origins[0].y + j);
    const BYTE* in = source->GetPixelAddress(origins[1].x, origins[1].y + j);
    if (indexed) {
      palette.Expand(out, in, width);
    } else {
      // memmove allows the two spans of a row to overlap when a bitmap is copied onto itself.
      std::memmove(out, in, rowBytes);
    }
  }
  return 1;
}

int CDIBitmap::Fill(int x, int y, int width, int height, COLORREF color) {
  if (!HasDepth(this, 8) && !HasDepth(this, 24)) return 0;
  ClipOrigin origins[] = {{this, x, y}};
  if (!ClipOrigins(origins, width, height)) return 0;
  // Pixels are stored blue first, whereas a COLORREF has red in its lowest byte.
  const BYTE pixel[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(origins[0].x, origins[0].y + j);
    if (GetBitCount() == 8) {
      // An 8-bit bitmap takes the red part as its value, so RGB(200, 0, 0) fills it with 200.
      std::memset(out, pixel[2], width);
    } else {
      for (int i = 0; i < width; ++i, out += 3) std::memcpy(out, pixel, 3);
    }
  }
  return 1;
}

int CDIBitmap::CopyChannel(const CDIBitmap* source, int dx, int dy, int sx, int sy, int width, int height,
                           int channel) {
  const bool spread = HasDepth(source, 8) && HasDepth(this, 24);
  const bool extract = HasDepth(source, 24) && HasDepth(this, 8);
  // Just the low byte counts: 0x101 acts as channel 1, while -1 becomes 255 and is refused below.
  channel &= 0xFF;
  // Only the three colour bytes of a pixel exist.
  if ((!spread && !extract) || channel > 2) return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {source, sx, sy}};
  if (!ClipOrigins(origins, width, height)) return 0;
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(origins[0].x, origins[0].y + j);
    const BYTE* in = source->GetPixelAddress(origins[1].x, origins[1].y + j);
    for (int i = 0; i < width; ++i) {
      if (spread) {
        // The other two bytes of the target pixel keep their values, so separate calls can fill
        // the channels one by one.
        out[3 * i + channel] = in[i];
      } else {
        out[i] = in[3 * i + channel];
      }
    }
  }
  return 1;
}

}  // namespace VRN
