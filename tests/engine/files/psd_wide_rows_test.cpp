// Rows long enough for the reader's vector paths: PackBits steps that move
// whole vectors into padded row buffers, the exact decoder for a channel's
// last bytes, and the interleave into 24-bit pixels with its tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/psd.h"
#include "engine/files/psd_planes.h"
#include "engine/files/psd_test_documents.h"

namespace VRN {
namespace {

using psdtest::Bytes;

// Rows mixing what PackBits makes of pictures: long flat runs (longer than
// one step of 128), short repeats of 3, literals of every length, and noise.
Bytes MixedPlane(int width, int height, int seed) {
  Bytes plane(static_cast<std::size_t>(width) * height);
  unsigned noise = 2654435761u * (seed + 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int kind = (x / (37 + 11 * y) + seed) % 4;
      plane[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(
          kind == 0 ? 20 * seed + y : kind == 1 ? x / 3 + y : kind == 2 ? noise >> 16 : (x + y) % 251);
    }
  return plane;
}

class PsdWideRows : public testing::TestWithParam<int> {};

// The colours go through the three-plane path, the transparency through the
// one-plane path.
TEST_P(PsdWideRows, LayerDecodesToItsSamples) {
  const int width = GetParam(), height = 5;
  const std::vector<Bytes> planes = {MixedPlane(width, height, 1), MixedPlane(width, height, 2),
                                     MixedPlane(width, height, 3)};
  const Bytes transparency = MixedPlane(width, height, 4);
  const Bytes bytes = psdwriter::WriteDocument(
      psdtest::RgbDocument(width, height, {psdwriter::MakeLayer(0, 0, width, height, planes, &transparency, "wide")}));
  CDIBitmap dib, alpha;
  ASSERT_TRUE(dib.Create(width, height, 24));
  ASSERT_TRUE(alpha.Create(width, height, 8));
  ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 0, 0, 0, false));
  ASSERT_TRUE(PsdDecodeChannel(bytes.data(), bytes.size(), &alpha, 0, -1, 0, 0, false));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const BYTE* p = dib.GetPixelAddress(x, y);
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      ASSERT_EQ(p[2], planes[0][at]) << x << "," << y;
      ASSERT_EQ(p[1], planes[1][at]) << x << "," << y;
      ASSERT_EQ(p[0], planes[2][at]) << x << "," << y;
      ASSERT_EQ(*alpha.GetPixelAddress(x, y), transparency[at]) << x << "," << y;
    }
}

// Widths around the vector steps (16, 32, 64) and the longest PackBits step (128).
INSTANTIATE_TEST_SUITE_P(Widths, PsdWideRows, testing::Values(1, 3, 63, 64, 65, 127, 128, 129, 130, 255, 300, 701),
                         [](const testing::TestParamInfo<int>& info) { return "Width" + std::to_string(info.param); });

// Rows made only of repeats of 3, so that groups of repeats meet the row's end
// exactly (24, 96) or would run on into the next row (99).
TEST(PsdWideRows, RepeatsUpToTheRowEnd) {
  for (int width : {24, 96, 99}) {
    const int height = 6;
    std::vector<Bytes> planes(3, Bytes(static_cast<std::size_t>(width) * height));
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) planes[c][static_cast<std::size_t>(y) * width + x] = static_cast<BYTE>(x / 3 + 40 * y + c);
    const Bytes bytes = psdwriter::WriteDocument(
        psdtest::RgbDocument(width, height, {psdwriter::MakeLayer(0, 0, width, height, planes, nullptr, "steps")}));
    CDIBitmap dib;
    ASSERT_TRUE(dib.Create(width, height, 24));
    ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 0, 0, 0, false)) << width;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(dib.GetPixelAddress(x, y)[1], planes[1][static_cast<std::size_t>(y) * width + x]) << width;
  }
}

TEST(PsdWideRows, InterleaveWritesExactlyTheRow) {
  for (int width : {0, 1, 15, 16, 17, 21, 22, 63, 64, 65, 128, 191, 640}) {
    std::vector<Bytes> rows;
    for (int seed = 0; seed < 3; ++seed) {
      Bytes row = psdtest::Plane(width, 1, seed);
      row.resize(width + kPsdInterleaveRowRoom, 0xEE);  // the room may be read, never copied out
      rows.push_back(row);
    }
    Bytes out(3 * width + 64, 0x5A);
    InterleavePsdRow(out.data(), rows[0].data(), rows[1].data(), rows[2].data(), width);
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(out[3 * x + 0], rows[2][x]) << width << " blue " << x;
      ASSERT_EQ(out[3 * x + 1], rows[1][x]) << width << " green " << x;
      ASSERT_EQ(out[3 * x + 2], rows[0][x]) << width << " red " << x;
    }
    EXPECT_TRUE(std::all_of(out.begin() + 3 * width, out.end(), [](BYTE b) { return b == 0x5A; })) << width;
  }
}

// A flat row of 200 is written as repeats of 128 and 72; each case rewrites
// the second header far from the channel's end, where steps move whole vectors.
TEST(PsdWideRows, StepPastTheRowEndFails) {
  const int width = 200, height = 4;
  Bytes red = MixedPlane(width, height, 1);
  std::fill(red.begin(), red.begin() + width, BYTE{7});
  const Bytes bytes = psdwriter::WriteDocument(psdtest::RgbDocument(
      width, height,
      {psdwriter::MakeLayer(0, 0, width, height, {red, MixedPlane(width, height, 2), MixedPlane(width, height, 3)},
                            nullptr, "flat")}));
  const BYTE flatRow[] = {0x81, 7, 0xB9, 7};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(flatRow), std::end(flatRow));
  ASSERT_NE(at, bytes.end());
  const std::size_t second = static_cast<std::size_t>(at - bytes.begin()) + 2;
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(width, height, 24));
  ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 0, 0, 0, false));
  struct Case {
    BYTE header;
    const char* what;
  } cases[] = {
      {0xB8, "a repeat one byte too long"},
      {0x81, "a repeat 56 bytes too long"},
      {0x48, "a literal one byte too long"},
      {0x7F, "a literal 56 bytes too long"},
  };
  for (const Case& c : cases) {
    Bytes bad = bytes;
    bad[second] = c.header;
    EXPECT_FALSE(PsdDecodeLayer(bad.data(), bad.size(), &dib, 0, 0, 0, false)) << c.what;
  }
}

}  // namespace
}  // namespace VRN
