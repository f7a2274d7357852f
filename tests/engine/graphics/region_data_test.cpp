/*
 * Checks CRegionData, which turns an 8-bit mask into the rectangle list GDI uses for regions and
 * reads such lists back. Small drawn masks pin the exact rectangles and how equal rows are merged;
 * random masks are passed to GDI and compared point by point with the region it builds. The
 * remaining tests cover the bounding box, growth and empty input.
 */
#include "engine/graphics/region_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace VRN {
namespace {

void MaskFrom(const std::vector<const char*>& rows, CDIBitmap& mask) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // it.
  const int width = static_cast<int>(std::strlen(rows[0]));
  EXPECT_TRUE(mask.Create(width, static_cast<int>(rows.size()), 8));
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < width; ++x) *mask.GetPixelAddress(x, y) = rows[y][x] == '#' ? 255 : 0;
}

using Box = std::array<LONG, 4>;

// RECT has no equality operator; arrays can be compared, and printed by the test framework on a
// mismatch.
std::vector<Box> Boxes(const RECT* rects, std::size_t n) {
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < n; ++i) boxes.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
  return boxes;
}

std::vector<Box> RectsOf(const CRegionData& data) { return Boxes(data.GetRects(), data.GetCount()); }

// Right and bottom are exclusive, as in GDI. Rows merge only when all their runs agree: in "only
// whole patterns merge" the left column is set throughout, yet it is split after row 0 because
// that row has a second run.
TEST(RegionData, FromBitmapShapes) {
  const struct {
    const char* name;
    std::vector<const char*> rows;
    std::vector<RECT> rects;
  } cases[] = {
      {"empty", {"....", "...."}, {}},
      {"full", {"###", "###", "###"}, {{0, 0, 3, 3}}},
      {"bar", {"..##.", "..##.", "..##."}, {{2, 0, 4, 3}}},
      {"diagonal", {"#..", ".#.", "..#"}, {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}}},
      {"two runs merged", {"#.#", "#.#"}, {{0, 0, 1, 2}, {2, 0, 3, 2}}},
      {"only whole patterns merge", {"#.#", "#..", "#.."}, {{0, 0, 1, 1}, {2, 0, 3, 1}, {0, 1, 1, 3}}},
      {"pattern returns", {"##", "..", "##"}, {{0, 0, 2, 1}, {0, 2, 2, 3}}},
  };
  for (const auto& c : cases) {
    CDIBitmap mask;
    MaskFrom(c.rows, mask);
    CRegionData data;
    EXPECT_EQ(data.FromBitmap(&mask), c.rects.size()) << c.name;
    EXPECT_EQ(RectsOf(data), Boxes(c.rects.data(), c.rects.size())) << c.name;
  }
}

TEST(RegionData, FromBitmapBuildsTheExactRegionOfRandomMasks) {
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    CDIBitmap mask;
    const int width = 1 + random() % 40, height = 1 + random() % 30;
    ASSERT_TRUE(mask.Create(width, round % 2 ? height : -height, 8));
    // Any non-zero byte counts as covered, not just 255, so the values are spread over the whole
    // range.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) *mask.GetPixelAddress(x, y) = random() % 3 ? BYTE(random() % 256) : 0;
    CRegionData data;
    const DWORD count = data.FromBitmap(&mask);
    HRGN region = ExtCreateRegion(nullptr, data.GetSize(), data.data);
    ASSERT_NE(region, nullptr);
    // The scan goes one pixel beyond the mask on each side to show that the region does not spill
    // over.
    for (int y = -1; y <= height; ++y)
      for (int x = -1; x <= width; ++x) {
        const bool opaque = x >= 0 && y >= 0 && x < width && y < height && *mask.GetPixelAddress(x, y) != 0;
        ASSERT_EQ(PtInRegion(region, x, y) != 0, opaque) << x << "," << y;
      }
    CRegionData back;
    // GDI may regroup the rectangles, so only their number is bounded here; the shape was checked
    // above.
    EXPECT_GT(back.ReadRegion(region), 0u);
    EXPECT_LE(back.GetCount(), count) << "GDI's bands are never more than the rows' rectangles";
    DeleteObject(region);
  }
}

TEST(RegionData, BoundIncludesTheOriginAndAppendGrows) {
  CRegionData data;
  const RECT rects[2] = {{5, 6, 7, 8}, {10, 2, 12, 3}};
  EXPECT_EQ(data.Append(rects, 2), 2u);
  // The smallest left is 5 and the smallest top 2, yet the box starts at 0, 0; right and bottom
  // are the largest seen, 12 and 8.
  EXPECT_EQ(data.data->rdh.rcBound.left, 0);
  EXPECT_EQ(data.data->rdh.rcBound.top, 0);
  EXPECT_EQ(data.data->rdh.rcBound.right, 12);
  EXPECT_EQ(data.data->rdh.rcBound.bottom, 8);
  EXPECT_GE(data.Reserve(100), 100u);
  EXPECT_EQ(RectsOf(data)[1][0], 10) << "growth keeps the rectangles";
  CDIBitmap rgb;
  ASSERT_TRUE(rgb.Create(2, 2, 24));
  // Only 8-bit masks are accepted; a 24-bit picture yields no rectangles.
  EXPECT_EQ(data.FromBitmap(&rgb), 0u);
}

TEST(RegionData, ReadRegionOfAnEmptyRegion) {
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  CRegionData data;
  // An empty region is a valid handle without rectangles, so the result is 0 and the list stays
  // empty.
  EXPECT_EQ(data.ReadRegion(empty), 0u);
  EXPECT_EQ(data.GetCount(), 0u);
  DeleteObject(empty);
}

}  // namespace
}  // namespace VRN
