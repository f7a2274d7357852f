// An exact region: bands of equal height stacked top to bottom, each with
// disjoint, non-touching spans left to right, and no two touching bands with
// the same spans. The form is unique, so equal point sets compare equal.
#pragma once

#include <windows.h>

#include <vector>

namespace win32 {

class RegionShape {
 public:
  struct Band {
    LONG top;
    LONG bottom;
    std::vector<LONG> edges;  // left, right, left, right, ... (right exclusive)
    bool operator==(const Band&) const = default;
  };

  RegionShape() = default;
  static RegionShape FromRect(LONG left, LONG top, LONG right, LONG bottom);
  // Union of any rectangles, in any order, overlapping or not; empty ones are ignored.
  static RegionShape FromRects(const std::vector<RECT>& rects);
  // mode is RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF.
  static RegionShape Combine(const RegionShape& a, const RegionShape& b, int mode);

  void Offset(LONG dx, LONG dy);
  bool Contains(LONG x, LONG y) const;
  RECT Bounds() const;  // (0, 0, 0, 0) when empty
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  // Rectangles band by band, top to bottom and left to right within a band.
  std::vector<RECT> Rects() const;
  std::size_t RectCount() const;
  bool Empty() const { return bands_.empty(); }
  bool operator==(const RegionShape&) const = default;

 private:
  // Appends a band below the last one, merging it upward when it continues the
  // last band with the same spans.
  void AppendBand(LONG top, LONG bottom, std::vector<LONG>&& edges);

  std::vector<Band> bands_;
};

}  // namespace win32
