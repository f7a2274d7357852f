// The clipping shared by every operation on two or three bitmaps: one origin
// per bitmap and one size.
#pragma once

#include <span>

#include "engine/graphics/dib_bitmap.h"

namespace VRN {

struct ClipOrigin {
  const CDIBitmap* bitmap;
  int x;
  int y;
};

// A negative coordinate shrinks the size and advances the same coordinate of
// the other origins; then the size is limited to every bitmap. False when
// nothing is left.
bool ClipOrigins(std::span<ClipOrigin> origins, int& width, int& height);

// A pixel depth operations accept: 8 or 24 bits, with pixels.
bool HasDepth(const CDIBitmap* bitmap, int bitCount);

}  // namespace VRN
