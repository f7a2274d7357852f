/*
 * Checks the rectangle blends of CDIBitmap against formulas written out per byte, over random
 * sizes, depths, origins and opacities. Each round takes its pictures from RandomBitmap, keeps a
 * copy of the destination, blends, then compares the whole destination with what ColorAt and
 * Expected give. The copy is needed because an in-place blend overwrites its own backdrop.
 * Separate tests cover refused depths, the rounding that sets the two blend paths apart, and the
 * lookup tables with the operations that apply them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/graphics/blend_tables.h"
#include "engine/graphics/dib_bitmap.h"

namespace VRN {
namespace {

std::unique_ptr<CDIBitmap> RandomBitmap(std::mt19937& random, int bitCount) {
  auto bitmap = std::make_unique<CDIBitmap>();
  const int width = 1 + random() % 40, height = 1 + random() % 30;
  // The sign of the height picks the row order, so both orders occur; the filling below goes
  // through GetPixelAddress and does not depend on it.
  EXPECT_TRUE(bitmap->Create(width, random() % 2 ? height : -height, bitCount));
  for (int y = 0; y < height; ++y) {
    BYTE* row = bitmap->GetPixelAddress(0, y);
    // About a quarter of the bytes are forced to 0 or 255, the values at which the blends take
    // special branches. Row padding is left alone.
    for (int i = 0; i < width * bitCount / 8; ++i) row[i] = BYTE(random() % 4 == 0 ? (random() % 2) * 255 : random());
  }
  // A random table makes an index differ from its colour, so a blend that used the raw index of an
  // 8-bit picture would be caught. A mask is the opposite case: its raw byte is the coverage.
  if (bitCount == 8) {
    RGBQUAD* colors = bitmap->GetColors();
    for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0};
  }
  return bitmap;
}

// The colour byte c of picture pixel (x, y), through the colour table for 8 bits.
int ColorAt(const CDIBitmap& bitmap, int x, int y, int c) {
  const BYTE* p = bitmap.GetPixelAddress(x, y);
  if (bitmap.GetBitCount() == 24) return p[c];
  const RGBQUAD& q = bitmap.GetColors()[*p];
  return c == 0 ? q.rgbBlue : c == 1 ? q.rgbGreen : q.rgbRed;
}

bool Inside(const CDIBitmap& bitmap, int x, int y) {
  return x >= 0 && y >= 0 && x < bitmap.GetWidth() && y < bitmap.GetHeight();
}

// The expected byte after a blend; -1 leaves the destination as it was.
int Expected(BlendKernel kernel, bool masked, int A, int B, int m, int opacity) {
  // Normal and difference are expected to follow their own arithmetic, dividing by 256; the other
  // kernels are run on a single pixel further down. In this branch a zero mask leaves the
  // destination alone, even when the backdrop is another picture.
  if (kernel == BlendNormal || kernel == BlendDifference) {
    const bool normal = kernel == BlendNormal;
    if (masked && m == 0) return -1;
    const int a = !masked ? opacity : opacity == 255 ? m : m * opacity / 256;
    // 65025 is 255 * 255, so a masked pixel counts as full only when mask and opacity are both
    // 255. Without this case a white source over black would give 255 * 255 / 256 = 254 instead of
    // 255.
    const bool full = masked ? m * opacity == 65025 : a == 255;
    if (!masked && a == 0) return A;
    if (full) return normal ? B : std::abs(A - B);
    return normal ? (A * (255 - a) + B * a) / 256 : std::abs(A * 256 - B * a) / 256;
  }
  // The combined opacity is divided by 255 here: mask 255 with opacity 200 gives 200, where the
  // branch above gets 199. A zero mask still runs the kernel with a = 0, which writes the
  // backdrop's byte.
  const int a = masked ? (opacity == 255 ? m : m * opacity / 255) : opacity;
  const BYTE backdrop[3] = {BYTE(A), BYTE(A), BYTE(A)}, source[3] = {BYTE(B), BYTE(B), BYTE(B)};
  BYTE out[3] = {0x5A, 0x5A, 0x5A};
  kernel(out, backdrop, source, BYTE(a));
  return kernel == BlendNone && a > 0 ? -1 : out[0];
}

struct DriverCase {
  std::string name;
  BlendKernel kernel;
};

class BlendDrivers : public testing::TestWithParam<DriverCase> {};

TEST_P(BlendDrivers, MatchThePixelFormulasOverRandomRectangles) {
  std::mt19937 random(11);
  const BlendKernel kernel = GetParam().kernel;
  // Odd rounds are masked and each fifth is in place. Since 5 is odd the two overlap freely: round
  // 10 is constant in place, round 15 masked in place.
  for (int round = 0; round < 400; ++round) {
    const bool masked = round % 2 == 1;
    const bool inPlace = round % 5 == 0;
    auto dest = RandomBitmap(random, 24);
    auto backdrop = inPlace ? nullptr : RandomBitmap(random, random() % 2 ? 24 : 8);
    auto source = RandomBitmap(random, random() % 2 ? 24 : 8);
    auto mask = RandomBitmap(random, 8);
    const CDIBitmap& back = inPlace ? *dest : *backdrop;
    // Origins run from -15 to 34 and sizes from -5 up, so rectangles hang over the edges, miss the
    // pictures or have no area.
    auto coordinate = [&random] { return int(random() % 50) - 15; };
    const int dx = coordinate(), dy = coordinate();
    // In place, backdrop and destination share an origin, so each pixel is blended with itself and
    // not with a neighbour that may already have been written.
    const int bx = inPlace ? dx : coordinate(), by = inPlace ? dy : coordinate();
    const int sx = coordinate(), sy = coordinate(), mx = coordinate(), my = coordinate();
    const int width = int(random() % 60) - 5, height = int(random() % 45) - 5;
    const int opacity = random() % 3 == 0 ? 255 : random() % 8 == 0 ? 0 : int(random() % 256);

    CDIBitmap before;
    ASSERT_TRUE(before.Create(dest->GetWidth(), dest->GetHeight(), 24));
    before.Copy(dest.get(), 0, 0, 0, 0, dest->GetWidth(), dest->GetHeight());
    const int result =
        masked ? dest->BlendMasked(&back, source.get(), mask.get(), dx, dy, bx, by, sx, sy, mx, my, width, height,
                                   BYTE(opacity), kernel)
               : dest->BlendConstant(&back, source.get(), dx, dy, bx, by, sx, sy, width, height, BYTE(opacity), kernel);
    // In place, back is the destination, which the blend has just changed; from here on it serves
    // only for the bounds check, and the colours come from the copy.
    const CDIBitmap& backdropBefore = inPlace ? before : *backdrop;
    bool touched = false;
    for (int y = 0; y < dest->GetHeight(); ++y) {
      for (int x = 0; x < dest->GetWidth(); ++x) {
        const int i = x - dx, j = y - dy;
        // A pixel is blended only where the rectangle overlaps every picture involved. Pixels
        // outside must keep their old bytes, so the full scan also catches writes beyond the
        // clipped area.
        const bool covered = i >= 0 && j >= 0 && i < width && j < height && Inside(back, bx + i, by + j) &&
                             Inside(*source, sx + i, sy + j) && (!masked || Inside(*mask, mx + i, my + j));
        touched = touched || covered;
        for (int c = 0; c < 3; ++c) {
          const int old = before.GetPixelAddress(x, y)[c];
          int want = old;
          if (covered) {
            const int m = masked ? *mask->GetPixelAddress(mx + i, my + j) : 0;
            const int e = Expected(kernel, masked, ColorAt(backdropBefore, bx + i, by + j, c),
                                   ColorAt(*source, sx + i, sy + j, c), m, opacity);
            want = e < 0 ? old : e;
          }
          ASSERT_EQ(dest->GetPixelAddress(x, y)[c], want)
              << "round " << round << " pixel " << x << "," << y << " byte " << c << (masked ? " masked" : "")
              << (inPlace ? " in place" : "") << " opacity " << opacity;
        }
      }
    }
    // The result tells whether any area was left after clipping, not whether a byte changed:
    // opacity 0 over a covered pixel still returns 1.
    EXPECT_EQ(result, touched ? 1 : 0) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, BlendDrivers,
                         testing::Values(DriverCase{"Normal", BlendNormal}, DriverCase{"Difference", BlendDifference},
                                         DriverCase{"Mix", BlendMix}, DriverCase{"Screen", BlendScreen},
                                         DriverCase{"None", BlendNone}),
                         [](const testing::TestParamInfo<DriverCase>& info) { return info.param.name; });

// The destination must be 24 bits, a 32-bit backdrop is refused, the mask must not be 24 bits, and
// a null kernel gives 0 as well.
TEST(BlendDriversDepths, RefuseUnsupportedDepths) {
  CDIBitmap rgb, gray, deep;
  ASSERT_TRUE(rgb.Create(4, 4, 24));
  ASSERT_TRUE(gray.Create(4, 4, 8));
  ASSERT_TRUE(deep.Create(4, 4, 32));
  EXPECT_EQ(gray.BlendConstant(&gray, &gray, 0, 0, 0, 0, 0, 0, 4, 4, 128, BlendNormal), 0);
  EXPECT_EQ(rgb.BlendConstant(&deep, &rgb, 0, 0, 0, 0, 0, 0, 4, 4, 128, BlendNormal), 0);
  EXPECT_EQ(rgb.BlendMasked(&rgb, &rgb, &rgb, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 128, BlendNormal), 0);
  EXPECT_EQ(rgb.BlendConstant(&rgb, &rgb, 0, 0, 0, 0, 0, 0, 4, 4, 128, nullptr), 0);
}

TEST(BlendDriversDepths, MaskedOpacityRoundsDifferentlyOnTheFastPath) {
  CDIBitmap dest, white, mask;
  ASSERT_TRUE(dest.Create(1, 1, 24));
  ASSERT_TRUE(white.Create(1, 1, 24));
  ASSERT_TRUE(mask.Create(1, 1, 8));
  white.Fill(0, 0, 1, 1, RGB(255, 255, 255));
  mask.Fill(0, 0, 1, 1, 255);
  ASSERT_TRUE(dest.BlendMasked(&dest, &white, &mask, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 200, BlendNormal));
  // Mask 255 at opacity 200 gives 255 * 200 / 256 = 199, and white over black then 255 * 199 / 256
  // = 198.
  EXPECT_EQ(dest.bits[0], 255 * 199 / 256);
  // The destination doubles as backdrop, so it must be black again before the second blend.
  dest.Fill(0, 0, 1, 1, 0);
  ASSERT_TRUE(dest.BlendMasked(&dest, &white, &mask, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 200, BlendMix));
  EXPECT_EQ(dest.bits[0], 200);
}

TEST(BlendTables, EntriesAndTheMapOperations) {
  // The tables are read directly below, so they have to be filled first.
  FillTables();
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 256; ++j) {
      ASSERT_EQ(FirstCoverageTable[i][j], i != 0 ? j : j > 0 ? 255 : 0);
      ASSERT_EQ(MaximumTable[i][j], std::max(i, j));
      ASSERT_EQ(MultiplyTable[i][j], i * j / 255);
    }
  }
  CDIBitmap first, second, out;
  ASSERT_TRUE(first.Create(3, 1, 8));
  ASSERT_TRUE(second.Create(3, 1, 8));
  const BYTE firsts[3] = {0, 10, 10}, seconds[3] = {0, 0, 7};
  std::copy(firsts, firsts + 3, first.bits);
  std::copy(seconds, seconds + 3, second.bits);
  // The table's row comes from the second picture and its column from the first: second 0 with
  // first 10 reads [0][10] = 255, second 7 with first 10 reads [7][10] = 10. The second picture is
  // also the destination.
  ASSERT_TRUE(second.MapTable2(&first, &second, &FirstCoverageTable[0][0], 0, 0, 0, 0, 0, 0, 3, 1));
  EXPECT_EQ(second.bits[0], 0);
  EXPECT_EQ(second.bits[1], 255);
  EXPECT_EQ(second.bits[2], 10);
  ASSERT_TRUE(out.Create(3, 1, 8));
  ASSERT_TRUE(out.MapTableRow(&first, 128, &MultiplyTable[0][0], 0, 0, 0, 0, 3, 1));
  EXPECT_EQ(out.bits[1], 128 * 10 / 255);
  // The table has rows 0 to 255, so row 256 is refused.
  EXPECT_EQ(out.MapTableRow(&first, 256, &MultiplyTable[0][0], 0, 0, 0, 0, 3, 1), 0);
}

}  // namespace
}  // namespace VRN
