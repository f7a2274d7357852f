// Decoding of one plane of samples (raw or PackBits rows) into one colour
// byte of a bitmap's pixels.
#pragma once

#include "engine/files/psd.h"
#include "engine/files/psd_document.h"

namespace VRN {

// Counts decoded rows for the caller's progress callback.
class PsdRowProgress {
 public:
  PsdRowProgress(PsdProgress callback, void* user, int total) : callback_(callback), user_(user), total_(total) {}
  // False when the callback cancels.
  bool Step() { return !callback_ || callback_(++done_, total_, user_) == 0; }

 private:
  PsdProgress callback_;
  void* user_;
  int total_;
  int done_ = 0;
};

struct PsdPlaneTarget {
  CDIBitmap* dib;  // must hold the whole plane at (x, y)
  int x;
  int y;
  int lane;          // byte within a pixel: 2 red, 1 green, 0 blue
  int pixelStride;   // bytes per pixel: 3 or 1
};

struct PsdPlaneShape {
  int width;
  int height;
  int depth;  // 1, 8 or 16 bits per sample; a 16-bit sample gives its high byte
  bool rle;
};

// Decodes height rows from cursor, which ends up after them.
bool DecodePsdPlane(PsdCursor& cursor, const PsdPlaneShape& shape, const PsdPlaneTarget& target,
                    PsdRowProgress& progress);

// Decodes red, green and blue planes (each with its own cursor and compression)
// row by row into the 24-bit target at (x, y); shape.rle is not used.
bool DecodePsdColorPlanes(PsdCursor* planes[3], const bool rle[3], const PsdPlaneShape& shape, CDIBitmap* dib, int x,
                          int y, PsdRowProgress& progress);

// Samples past width that InterleavePsdRow may read in each of its rows.
constexpr std::size_t kPsdInterleaveRowRoom = 64;

// Writes width pixels as blue, green, red bytes from three rows of samples;
// writes exactly 3 * width bytes.
void InterleavePsdRow(BYTE* out, const BYTE* red, const BYTE* green, const BYTE* blue, int width);

}  // namespace VRN
