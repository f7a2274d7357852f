// The frame check: a mismatch leaves a BMP file that the engine's own loader
// reads back as the same picture.
#include "frame_check.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace VRN {
namespace {

using testing_support::FrameChecksum;
using testing_support::FrameMatches;
using testing_support::WriteFrameBitmap;

TEST(FrameCheck, AWrittenFrameReadsBackAsTheSamePicture) {
  for (const int bitCount : {8, 24}) {
    CDIBitmap frame;
    ASSERT_TRUE(frame.Create(5, 3, bitCount));  // rows with padding
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) *frame.GetPixelAddress(x, y) = static_cast<BYTE>(10 * y + x);
    const std::string path = WriteFrameBitmap(frame, "frame_check_" + std::to_string(bitCount));
    ASSERT_FALSE(path.empty());
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CDIBitmap loaded;
    ASSERT_TRUE(loaded.LoadImage(1, bytes.data(), bytes.size(), 0, 0, 0, 0, 0));
    EXPECT_EQ(FrameChecksum(loaded), FrameChecksum(frame));
    std::filesystem::remove(path);
  }
}

TEST(FrameCheck, ChecksumsTellPixelsApartButNotRowPadding) {
  CDIBitmap a, b;
  ASSERT_TRUE(a.Create(3, 2, 24));
  ASSERT_TRUE(b.Create(3, 2, 24));
  a.bits[9] = 77;  // padding after the first stored row
  EXPECT_TRUE(FrameMatches(a, FrameChecksum(b), "padding"));
  *b.GetPixelAddress(2, 1) = 1;
  const auto result = FrameMatches(b, FrameChecksum(a), "frame_check_mismatch");
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("frame_check_mismatch.bmp"), std::string::npos) << result.message();
}

}  // namespace
}  // namespace VRN
