/*
 * Finds the area that several bitmaps share when each is read from its own origin: ClipAxis first
 * removes negative coordinates, then ClipOrigins cuts the size to what every bitmap still holds.
 */
#include "engine/graphics/bitmap_clip.h"

#include <algorithm>

namespace VRN {
namespace {

// Moves one axis of all origins so that none is negative; sizes are 64-bit so
// that hostile origins cannot overflow.
void ClipAxis(std::span<ClipOrigin> origins, int ClipOrigin::*axis, long long& size) {
  for (ClipOrigin& origin : origins) {
    const long long v = origin.*axis;
    if (v >= 0) continue;
    // Example: coordinates -3 and -5 with size 10. The first step gives 0, -2 and size 7, the
    // second gives 2, 0 and size 5.
    size += v;
    for (ClipOrigin& other : origins) {
      if (&other != &origin) other.*axis = static_cast<int>(std::min<long long>(other.*axis - v, INT32_MAX));
    }
    origin.*axis = 0;
  }
}

}  // namespace

bool ClipOrigins(std::span<ClipOrigin> origins, int& width, int& height) {
  long long w = width, h = height;
  ClipAxis(origins, &ClipOrigin::x, w);
  ClipAxis(origins, &ClipOrigin::y, h);
  for (const ClipOrigin& origin : origins) {
    w = std::min<long long>(w, static_cast<long long>(origin.bitmap->GetWidth()) - origin.x);
    h = std::min<long long>(h, static_cast<long long>(origin.bitmap->GetHeight()) - origin.y);
  }
  // On false, width and height keep their values, but the origins may already have moved.
  if (w <= 0 || h <= 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool HasDepth(const CDIBitmap* bitmap, int bitCount) {
  return bitmap && bitmap->IsValid() && bitmap->GetBitCount() == bitCount && bitmap->GetWidth() > 0;
}

}  // namespace VRN
