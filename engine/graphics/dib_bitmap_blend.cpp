// The blend drivers: walk a clipped rectangle of two or three bitmaps and
// blend row by row, inline for the normal and difference modes.
#include "engine/graphics/bitmap_clip.h"
#include "engine/graphics/blend_rows.h"
#include "engine/graphics/pixel_rows.h"

namespace VRN {
namespace {

// An 8-bit bitmap counts as colour because ColorRowReader expands it through its colour table.
bool IsColorInput(const CDIBitmap* bitmap) { return HasDepth(bitmap, 24) || HasDepth(bitmap, 8); }

}  // namespace

int CDIBitmap::BlendConstant(const CDIBitmap* backdrop, const CDIBitmap* source, int dx, int dy, int bx, int by,
                             int sx, int sy, int width, int height, BYTE opacity, BlendKernel kernel) {
  // A bad argument and a failed clip both return 0, before a pixel is written.
  if (!kernel || !HasDepth(this, 24) || !IsColorInput(backdrop) || !IsColorInput(source)) return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {backdrop, bx, by}, {source, sx, sy}};
  if (!ClipOrigins(origins, width, height)) return 0;
  const ClipOrigin &d = origins[0], &b = origins[1], &s = origins[2];
  // The inline normal mode copies at opacities 0 and 255: rows of the backdrop or of the source.
  if (kernel == BlendNormal && (opacity == 0 || opacity == 255)) {
    // Opacity 0 leaves just the backdrop and 255 just the source. The copy is skipped when the
    // chosen bitmap is this one at the same position, as the result is already there. Copy also
    // expands an 8-bit input to 24 bits.
    const ClipOrigin& from = opacity == 0 ? b : s;
    if (from.bitmap != this || from.x != d.x || from.y != d.y) Copy(from.bitmap, d.x, d.y, from.x, from.y, width, height);
    return 1;
  }
  // Each input has its own reader, since an expanded row lives in the reader's buffer and rows A
  // and B are needed together.
  ColorRowReader backdropRows(backdrop, width), sourceRows(source, width);
  const BlendRows& rows = ActiveBlendRows();
  // With a single opacity, the inline blends needn't know where pixels begin, so they take a byte
  // count; the masked ones take a pixel count.
  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(d.x, d.y + j);
    const BYTE* A = backdropRows.Row(b.x, b.y + j);
    const BYTE* B = sourceRows.Row(s.x, s.y + j);
    if (kernel == BlendNormal) {
      rows.normalConstant(out, A, B, bytes, opacity);
    } else if (kernel == BlendDifference) {
      rows.differenceConstant(out, A, B, bytes, opacity);
    } else {
      // A kernel blends one three-byte pixel per call.
      for (std::size_t i = 0; i < bytes; i += 3) kernel(out + i, A + i, B + i, opacity);
    }
  }
  return 1;
}

int CDIBitmap::BlendMasked(const CDIBitmap* backdrop, const CDIBitmap* source, const CDIBitmap* mask, int dx,
                           int dy, int bx, int by, int sx, int sy, int mx, int my, int width, int height,
                           BYTE opacity, BlendKernel kernel) {
  // The mask must be 8-bit, because its bytes are used directly as coverage and never go through a
  // colour table.
  if (!kernel || !HasDepth(this, 24) || !IsColorInput(backdrop) || !IsColorInput(source) || !HasDepth(mask, 8))
    return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {backdrop, bx, by}, {source, sx, sy}, {mask, mx, my}};
  if (!ClipOrigins(origins, width, height)) return 0;
  const ClipOrigin &d = origins[0], &b = origins[1], &s = origins[2], &m = origins[3];
  ColorRowReader backdropRows(backdrop, width), sourceRows(source, width);
  const BlendRows& rows = ActiveBlendRows();
  // The kernel's alpha for each mask value.
  BYTE alphas[256];
  // Worked out once per call to save a division per pixel. A mask value of 200 at opacity 128
  // gives 25600 / 255 = 100, rounded down. Just the kernel loop reads this table; the inline
  // blends receive the raw mask and the opacity.
  for (int v = 0; v < 256; ++v) alphas[v] = static_cast<BYTE>(opacity == 255 ? v : v * opacity / 255);
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(d.x, d.y + j);
    const BYTE* A = backdropRows.Row(b.x, b.y + j);
    const BYTE* B = sourceRows.Row(s.x, s.y + j);
    const BYTE* M = mask->GetPixelAddress(m.x, m.y + j);
    if (kernel == BlendNormal) {
      rows.normalMasked(out, A, B, M, width, opacity);
    } else if (kernel == BlendDifference) {
      rows.differenceMasked(out, A, B, M, width, opacity);
    } else {
      for (int i = 0; i < width; ++i) kernel(out + 3 * i, A + 3 * i, B + 3 * i, alphas[M[i]]);
    }
  }
  return 1;
}

int CDIBitmap::MapTableRow(const CDIBitmap* source, int row, const BYTE* table, int dx, int dy, int sx, int sy,
                           int width, int height) {
  // The limits on row keep the lookup inside a 65,536-byte table, whose last row starts at byte
  // 65,280.
  if (!table || row < 0 || row > 255 || !HasDepth(this, 8) || !HasDepth(source, 8)) return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {source, sx, sy}};
  if (!ClipOrigins(origins, width, height)) return 0;
  // The row stays fixed for the whole call: with MultiplyTable and row 128, an input byte of 200
  // becomes 100.
  const BYTE* entries = table + row * 256;
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(origins[0].x, origins[0].y + j);
    const BYTE* in = source->GetPixelAddress(origins[1].x, origins[1].y + j);
    for (int i = 0; i < width; ++i) out[i] = entries[in[i]];
  }
  return 1;
}

int CDIBitmap::MapTable2(const CDIBitmap* first, const CDIBitmap* second, const BYTE* table, int dx, int dy, int fx,
                         int fy, int sx, int sy, int width, int height) {
  if (!table || !HasDepth(this, 8) || !HasDepth(first, 8) || !HasDepth(second, 8)) return 0;
  ClipOrigin origins[] = {{this, dx, dy}, {first, fx, fy}, {second, sx, sy}};
  if (!ClipOrigins(origins, width, height)) return 0;
  for (int j = 0; j < height; ++j) {
    BYTE* out = GetPixelAddress(origins[0].x, origins[0].y + j);
    const BYTE* f = first->GetPixelAddress(origins[1].x, origins[1].y + j);
    const BYTE* s = second->GetPixelAddress(origins[2].x, origins[2].y + j);
    // The second bitmap selects the table row: bytes f = 5 and s = 2 read entry 517. Swapping the
    // inputs changes the result for an asymmetric table such as FirstCoverageTable, where s = 0
    // turns a non-zero f into 255.
    for (int i = 0; i < width; ++i) out[i] = table[s[i] * 256 + f[i]];
  }
  return 1;
}

}  // namespace VRN
