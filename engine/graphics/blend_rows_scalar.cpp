// The row loops one byte at a time: the reference the vector sets match, and
// their tails.
#include <cstdlib>
#include <cstring>

#include "engine/graphics/blend_rows.h"

namespace VRN {
namespace {

void CopyRow(BYTE* out, const BYTE* from, std::size_t bytes) {
  // Nothing to do when blending in place; memmove also allows rows that overlap.
  if (out != from) std::memmove(out, from, bytes);
}

inline BYTE Normal(int A, int B, int a) { return static_cast<BYTE>((A * (255 - a) + B * a) >> 8); }
// The absolute value is taken before the shift, so the magnitude is rounded down whatever the
// sign. A shift of a negative value would round the other way.
inline BYTE Difference(int A, int B, int a) { return static_cast<BYTE>(std::abs(A * 256 - B * a) >> 8); }

void NormalConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  if (alpha == 0) return CopyRow(out, backdrop, bytes);
  // A separate case because the division by 256 is not exact at the end: B = 255 would come out as
  // 254.
  if (alpha == 255) return CopyRow(out, source, bytes);
  for (std::size_t i = 0; i < bytes; ++i) out[i] = Normal(backdrop[i], source[i], alpha);
}

void DifferenceConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  if (alpha == 0) return CopyRow(out, backdrop, bytes);
  if (alpha == 255) {
    for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<BYTE>(std::abs(backdrop[i] - source[i]));
    return;
  }
  for (std::size_t i = 0; i < bytes; ++i) out[i] = Difference(backdrop[i], source[i], alpha);
}

// Shared by both masked loops: Full is the result at full coverage, Partial at alpha a.
template <BYTE (*Full)(int, int), BYTE (*Partial)(int, int, int)>
void Masked(BYTE* out, const BYTE* backdrop, const BYTE* source, const BYTE* mask, std::size_t pixels,
            BYTE opacity) {
  for (std::size_t p = 0; p < pixels; ++p, out += 3, backdrop += 3, source += 3) {
    const int m = mask[p];
    if (m == 0) continue;
    const int product = m * opacity;
    // True only when mask and opacity are both 255, the one case where Full applies.
    if (product == 255 * 255) {
      for (int c = 0; c < 3; ++c) out[c] = Full(backdrop[c], source[c]);
    } else {
      // At opacity 255 the mask is used unscaled, since 128 * 255 >> 8 would lower it to 127.
      // Below that, a small mask can give alpha 0 and still pass through Partial: mask 1 at
      // opacity 128 turns a backdrop of 100 into 25500 >> 8 = 99 in the normal mode. The vector
      // loops do the same.
      const int a = opacity == 255 ? m : product >> 8;
      for (int c = 0; c < 3; ++c) out[c] = Partial(backdrop[c], source[c], a);
    }
  }
}

inline BYTE TakeSource(int, int B) { return static_cast<BYTE>(B); }
inline BYTE AbsDifference(int A, int B) { return static_cast<BYTE>(std::abs(A - B)); }

// In the masked entries Full comes first and Partial second.
const BlendRows kScalar{NormalConstant, DifferenceConstant, Masked<TakeSource, Normal>,
                        Masked<AbsDifference, Difference>};

}  // namespace

const BlendRows& ScalarBlendRows() { return kScalar; }

}  // namespace VRN
