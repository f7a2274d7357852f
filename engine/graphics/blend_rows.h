// Row loops of the two blend modes that draw nearly every pixel, normal and
// difference, with the division by 256 of their inline form. Each set computes
// the same bytes; the drivers use the fastest the processor runs.
#pragma once

#include <windows.h>

#include <cstddef>

namespace VRN {

struct BlendRows {
  // Constant alpha over bytes: 0 → backdrop, 255 → source,
  // else ⌊(A·(255 − a) + B·a) / 256⌋.
  void (*normalConstant)(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha);
  // Constant alpha over bytes: 0 → backdrop, 255 → |A − B|, else ⌊|A·256 − B·a| / 256⌋.
  void (*differenceConstant)(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha);
  // Per-pixel mask m over 24-bit pixels: m = 0 leaves out as it is; with
  // opacity 255 the alpha is m and m = 255 gives the source (normal) or
  // |A − B| (difference); with opacity o < 255 the alpha is ⌊m·o / 256⌋.
  void (*normalMasked)(BYTE* out, const BYTE* backdrop, const BYTE* source, const BYTE* mask, std::size_t pixels,
                       BYTE opacity);
  void (*differenceMasked)(BYTE* out, const BYTE* backdrop, const BYTE* source, const BYTE* mask,
                           std::size_t pixels, BYTE opacity);
};

const BlendRows& ScalarBlendRows();
// The vector sets: null where the build has no x86-64 vector paths or the
// processor lacks the instructions (SSE2 is part of x86-64 itself).
const BlendRows* Sse2BlendRows();
const BlendRows* Avx2BlendRows();
// The fastest set, chosen once.
const BlendRows& ActiveBlendRows();

}  // namespace VRN
