/*
 * Checks GDI regions against a plain model: a set of pixels on which each combination is worked
 * out point by point. RectsOf reads a region's rectangles back, PixelsOf turns them into such a
 * set, and ExpectCanonical checks how they are arranged, since the same pixels can be cut into
 * rectangles in many ways. Random sequences compare all of this after each step. The remaining
 * tests use fixed shapes for offsets, point tests, serialised data and refused arguments.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kSpan = 24;  // random shapes live in [-4, kSpan)
using PixelSet = std::set<std::pair<int, int>>;  // (y, x)

// Owns the region and deletes it at the end of the scope. It must not be copied, as both copies
// would delete the same handle.
struct RegionHandle {
  HRGN h;
  explicit RegionHandle(HRGN region) : h(region) {}
  ~RegionHandle() { DeleteObject(h); }
};

std::vector<RECT> RectsOf(HRGN region) {
  // With no buffer the call returns the size needed; the second call then fills a buffer of
  // exactly that size.
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  EXPECT_EQ(GetRegionData(region, size, data), size);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

// Right and bottom edges are exclusive, so an empty rectangle adds nothing, and overlapping
// rectangles count a shared pixel once.
PixelSet PixelsOf(const std::vector<RECT>& rects) {
  PixelSet pixels;
  for (const RECT& r : rects)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.insert({y, x});
  return pixels;
}

// Bands top to bottom, rectangles left to right, equal tops and bottoms within a
// band, no touching rectangles in a band, no two touching bands with equal spans.
void ExpectCanonical(const std::vector<RECT>& rects) {
  // Returns void because the ASSERT macros leave the function with a plain return.
  std::vector<std::vector<RECT>> bands;
  for (const RECT& r : rects) {
    ASSERT_LT(r.left, r.right);
    ASSERT_LT(r.top, r.bottom);
    // A change of top starts a new band. It may touch the band above but not overlap it.
    if (bands.empty() || bands.back().front().top != r.top) {
      if (!bands.empty()) {
        ASSERT_LE(bands.back().front().bottom, r.top);
      }
      bands.push_back({});
    }
    if (!bands.back().empty()) {
      ASSERT_EQ(bands.back().back().bottom, r.bottom);
      // Strictly less: two rectangles that touch within a band should have been stored as one.
      ASSERT_LT(bands.back().back().right, r.left);
    }
    bands.back().push_back(r);
  }
  for (std::size_t i = 1; i < bands.size(); ++i) {
    // Bands can merge only if they touch and hold equally many rectangles. For example, 0, 0, 4, 2
    // above 0, 2, 4, 5 must appear as the single rectangle 0, 0, 4, 5.
    if (bands[i - 1].front().bottom != bands[i].front().top || bands[i - 1].size() != bands[i].size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < bands[i].size(); ++k)
      same = same && bands[i][k].left == bands[i - 1][k].left && bands[i][k].right == bands[i - 1][k].right;
    EXPECT_FALSE(same) << "bands at " << bands[i].front().top << " were not merged";
  }
}

// Tests each pixel from -8 to 31 on both axes, which leaves a margin around the random shapes.
// Pixels outside that window would be lost, so a wider kSpan must stay the base of both loops.
PixelSet Apply(const PixelSet& a, const PixelSet& b, int mode) {
  PixelSet out;
  for (int y = -8; y < kSpan + 8; ++y) {
    for (int x = -8; x < kSpan + 8; ++x) {
      const bool inA = a.count({y, x}), inB = b.count({y, x});
      bool in = false;
      switch (mode) {
        case RGN_AND: in = inA && inB; break;
        case RGN_OR: in = inA || inB; break;
        case RGN_XOR: in = inA != inB; break;
        case RGN_DIFF: in = inA && !inB; break;
        case RGN_COPY: in = inA; break;
      }
      if (in) out.insert({y, x});
    }
  }
  return out;
}

int ComplexityOf(const std::vector<RECT>& rects) {
  return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TEST(Region, RandomSequencesStayExactAndCanonical) {
  // The fixed seed repeats the same sequence, so a reported round and step can be reached again.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-4, kSpan);
  // The mode constants run from RGN_AND to RGN_COPY without a gap, so the range covers all five.
  std::uniform_int_distribution<int> mode(RGN_AND, RGN_COPY);
  for (int round = 0; round < 200; ++round) {
    RegionHandle accumulated(CreateRectRgn(0, 0, 0, 0));
    PixelSet model;
    for (int step = 0; step < 12; ++step) {
      const int l = coordinate(random), t = coordinate(random), r = coordinate(random), b = coordinate(random);
      RegionHandle operand(CreateRectRgn(l, t, r, b));
      const int m = mode(random);
      // The accumulated region is both source and destination, so combining in place is tested as
      // well.
      const int result = CombineRgn(accumulated.h, accumulated.h, operand.h, m);
      // Random corners may come in either order or coincide. The model sorts them first, and equal
      // ones give it no pixels.
      model = Apply(model, PixelsOf({RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)}}), m);
      const std::vector<RECT> rects = RectsOf(accumulated.h);
      ASSERT_EQ(PixelsOf(rects), model) << "round " << round << " step " << step;
      ExpectCanonical(rects);
      EXPECT_EQ(result, ComplexityOf(rects));
    }
  }
}

TEST(Region, OffsetMovesEveryPixelAndPointTestsAgree) {
  RegionHandle a(CreateRectRgn(0, 0, 10, 10));
  RegionHandle hole(CreateRectRgn(3, 3, 6, 6));
  // Cutting out the middle leaves a ring, which no single rectangle can describe.
  ASSERT_EQ(CombineRgn(a.h, a.h, hole.h, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(OffsetRgn(a.h, -5, 7), COMPLEXREGION);
  const PixelSet pixels = PixelsOf(RectsOf(a.h));
  EXPECT_EQ(pixels.size(), 100u - 9u);
  // The range reaches beyond the moved shape on each side, so points outside it and in the hole
  // are tested too.
  for (int y = 0; y < 20; ++y)
    for (int x = -8; x < 8; ++x) EXPECT_EQ(PtInRegion(a.h, x, y) != 0, pixels.count({y, x}) == 1) << x << "," << y;
  RECT box;
  EXPECT_EQ(GetRgnBox(a.h, &box), COMPLEXREGION);
  // The box 0, 0, 10, 10 moved by -5, 7; the hole does not affect it.
  EXPECT_EQ(box.left, -5);
  EXPECT_EQ(box.top, 7);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 17);
}

TEST(Region, EmptyAndInvertedRectangles) {
  RegionHandle empty(CreateRectRgn(0, 0, 0, 0));
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(GetRgnBox(empty.h, &box), NULLREGION);
  // The OR of the four edges is zero only if each of them is zero.
  EXPECT_EQ(box.left | box.top | box.right | box.bottom, 0);
  EXPECT_EQ(GetRegionData(empty.h, 0, nullptr), sizeof(RGNDATAHEADER));
  // Corners in either order describe the same rectangle.
  RegionHandle inverted(CreateRectRgn(8, 9, 2, 3));
  EXPECT_EQ(RectsOf(inverted.h).size(), 1u);
  EXPECT_EQ(GetRgnBox(inverted.h, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 9);
  EXPECT_TRUE(SetRectRgn(inverted.h, 0, 0, 0, 0));
  EXPECT_EQ(GetRgnBox(inverted.h, &box), NULLREGION);
}

TEST(Region, GetRegionDataRefusesAShortBuffer) {
  RegionHandle a(CreateRectRgn(0, 0, 4, 4));
  RegionHandle b(CreateRectRgn(6, 0, 8, 4));
  CombineRgn(a.h, a.h, b.h, RGN_OR);
  const DWORD size = GetRegionData(a.h, 0, nullptr);
  // The gap from 4 to 6 keeps the two rectangles from merging, so the data must hold both.
  EXPECT_EQ(size, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  std::vector<char> buffer(size);
  EXPECT_EQ(GetRegionData(a.h, size - 1, reinterpret_cast<RGNDATA*>(buffer.data())), 0u);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  ASSERT_EQ(GetRegionData(a.h, size, data), size);
  EXPECT_EQ(data->rdh.iType, static_cast<DWORD>(RDH_RECTANGLES));
  EXPECT_EQ(data->rdh.rcBound.right, 8);
}

// Lays out a header followed by the rectangles as given, unsorted and unmerged. The bounding
// rectangle stays zero, so a region made from it has to take its extent from the rectangles
// themselves.
std::vector<char> RegionBytes(const std::vector<RECT>& rects) {
  std::vector<char> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                            static_cast<DWORD>(rects.size() * sizeof(RECT)), RECT{}};
  std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return bytes;
}

TEST(Region, ExtCreateRegionUnitesRectanglesInAnyOrder) {
  // Out of order on purpose, with an overlap, an exact duplicate and a rectangle of zero width.
  const std::vector<RECT> rects = {{5, 5, 9, 9}, {0, 0, 6, 6}, {20, 0, 22, 1}, {0, 0, 6, 6}, {3, 3, 3, 8}};
  const std::vector<char> bytes = RegionBytes(rects);
  RegionHandle region(ExtCreateRegion(nullptr, bytes.size(), reinterpret_cast<const RGNDATA*>(bytes.data())));
  ASSERT_NE(region.h, nullptr);
  const std::vector<RECT> out = RectsOf(region.h);
  EXPECT_EQ(PixelsOf(out), PixelsOf(rects));
  ExpectCanonical(out);
}

TEST(Region, ExtCreateRegionScalesWithTheTransform) {
  const std::vector<RECT> rects = {{0, 0, 320, 240}, {100, 300, 101, 301}};
  const std::vector<char> bytes = RegionBytes(rects);
  // Doubles x and multiplies y by 1.5. The second rectangle's bottom edge, 301, becomes 451.5 and
  // is expected as 452.
  const XFORM twice{2.0f, 0, 0, 1.5f, 0, 0};
  RegionHandle region(ExtCreateRegion(&twice, bytes.size(), reinterpret_cast<const RGNDATA*>(bytes.data())));
  ASSERT_NE(region.h, nullptr);
  const std::vector<RECT> out = RectsOf(region.h);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].right, 640);
  EXPECT_EQ(out[0].bottom, 360);
  EXPECT_EQ(out[1].left, 200);
  EXPECT_EQ(out[1].top, 450);
  EXPECT_EQ(out[1].right, 202);
  EXPECT_EQ(out[1].bottom, 452);
  // The 0.5 makes y depend on x, so rectangles would no longer stay rectangles, and the call must
  // refuse.
  const XFORM shear{1, 0.5f, 0, 1, 0, 0};
  EXPECT_EQ(ExtCreateRegion(&shear, bytes.size(), reinterpret_cast<const RGNDATA*>(bytes.data())), nullptr);
}

TEST(Region, ExtCreateRegionChecksItsSize) {
  const std::vector<char> bytes = RegionBytes({{0, 0, 1, 1}, {2, 2, 3, 3}});
  // One byte less than the header and its two rectangles need; the next call does not even cover
  // the header.
  EXPECT_EQ(ExtCreateRegion(nullptr, bytes.size() - 1, reinterpret_cast<const RGNDATA*>(bytes.data())), nullptr);
  EXPECT_EQ(ExtCreateRegion(nullptr, 8, reinterpret_cast<const RGNDATA*>(bytes.data())), nullptr);
}

TEST(Region, CallsOnWrongHandlesFail) {
  // A made-up value that no create call here returned.
  HRGN bogus = reinterpret_cast<HRGN>(static_cast<INT_PTR>(0x1234));
  RECT box;
  EXPECT_EQ(CombineRgn(bogus, bogus, bogus, RGN_OR), ERROR);
  EXPECT_EQ(OffsetRgn(bogus, 1, 1), ERROR);
  EXPECT_EQ(GetRgnBox(bogus, &box), ERROR);
  EXPECT_EQ(GetRegionData(bogus, 0, nullptr), 0u);
  RegionHandle a(CreateRectRgn(0, 0, 1, 1));
  // The handles are valid this time, so the unknown mode alone must cause the error.
  EXPECT_EQ(CombineRgn(a.h, a.h, a.h, 99), ERROR);
  EXPECT_FALSE(DeleteObject(bogus));
}

}  // namespace
