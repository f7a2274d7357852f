/*
 * Builds packed DIBs, BMP files and PSD documents in memory, has CDIBitmap load them, and checks
 * the size, placement, colours and pixels that come out. Two helpers make the plain bitmap
 * sources, while a fixture writes one small layered document that its tests share. Pixel values
 * are computed from their position, so a picture that is flipped, shifted or read with a wrong row
 * length does not match. Failed loads are checked as well: where the bitmap held a picture before,
 * it must be empty afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/files/psd.h"
#include "engine/files/psd_test_documents.h"
#include "engine/graphics/dib_bitmap.h"

namespace VRN {
namespace {

using Bytes = std::vector<BYTE>;

// A packed DIB: header, colour table, pixels; width × height 8-bit, pixel = x + 10 y.
Bytes PackedDib(int width, int height, int clrUsed, LONG placeX = 0, LONG placeY = 0) {
  // The placement travels in the two pixels-per-metre fields of the header. A negative height
  // marks a picture stored top row first.
  BITMAPINFOHEADER h{sizeof h, width, height, 1, 8, BI_RGB, 0, placeX, placeY, DWORD(clrUsed), 0};
  // For 8-bit pictures a colour count of 0 in the header stands for the full table of 256.
  const int colors = clrUsed ? clrUsed : 256;
  // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes.
  const int stride = (width + 3) / 4 * 4;
  Bytes bytes(sizeof h + 4 * colors + stride * std::abs(height));
  std::memcpy(bytes.data(), &h, sizeof h);
  // A table entry holds blue, green, red and a reserved byte, so red is at +2. Entry 1 gets 254
  // and entry 15 gets 240.
  for (int i = 0; i < colors; ++i) bytes[sizeof h + 4 * i + 2] = BYTE(255 - i);  // red
  BYTE* pixels = bytes.data() + sizeof h + 4 * colors;
  for (int y = 0; y < std::abs(height); ++y) {
    // With a positive height the bottom row is stored first: of three rows, y = 0 goes to stored
    // row 2.
    const int stored = height > 0 ? std::abs(height) - 1 - y : y;
    for (int x = 0; x < width; ++x) pixels[stored * stride + x] = BYTE(x + 10 * y);
  }
  return bytes;
}

// Puts the 14-byte file header in front of a DIB. The offset of the pixels, at byte 10, comes from
// the caller and is not computed, so a test can pass a false one.
Bytes BmpFile(const Bytes& dib, std::uint32_t offBits) {
  Bytes bytes(14 + dib.size());
  bytes[0] = 'B', bytes[1] = 'M';
  std::memcpy(&bytes[10], &offBits, 4);
  std::copy(dib.begin(), dib.end(), bytes.begin() + 14);
  return bytes;
}

TEST(LoadImage, PackedDibAndBmpFile) {
  const Bytes dib = PackedDib(5, 3, 0, 7, 8);
  CDIBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadImage(1, dib.data(), dib.size(), PSD_NONE, PSD_NONE, 0, 0, 0));
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetBitCount(), 8);
  // Column 4 of row 2 holds 4 + 10 * 2 = 24, which also shows that the rows are addressed from the
  // top although they are stored from the bottom.
  EXPECT_EQ(*bitmap.GetPixelAddress(4, 2), 24);
  EXPECT_EQ(bitmap.GetColors()[1].rgbRed, 254);
  EXPECT_EQ(bitmap.GetPlacement().x, 7) << "the source's placement is taken over";

  CDIBitmap placed;
  // The last argument 1 draws the picture at its placement, and the two before it move it by a
  // further 1 and 0. Placement (7, 8) therefore puts the first pixel at (8, 8) in a picture of 13
  // by 11.
  ASSERT_TRUE(placed.LoadImage(1, dib.data(), dib.size(), PSD_NONE, PSD_NONE, 1, 0, 1));
  EXPECT_EQ(placed.GetWidth(), 5 + 7 + 1) << "room for the placement";
  EXPECT_EQ(placed.GetHeight(), 3 + 8);
  EXPECT_EQ(*placed.GetPixelAddress(1 + 7, 8), 0);
  EXPECT_EQ(*placed.GetPixelAddress(1 + 7 + 4, 8 + 2), 24);

  // A top-down file with 16 colours: its pixels start after 14 + 40 + 16 * 4 = 118 bytes.
  const Bytes file = BmpFile(PackedDib(4, -2, 16), 14 + 40 + 64);
  CDIBitmap fromFile;
  ASSERT_TRUE(fromFile.LoadImage(1, file.data(), file.size(), PSD_NONE, PSD_NONE, 0, 0, 0));
  EXPECT_EQ(*fromFile.GetPixelAddress(3, 1), 13);
  EXPECT_EQ(fromFile.GetColorCount(), 256);
  EXPECT_EQ(fromFile.GetColors()[15].rgbRed, 240);
  EXPECT_EQ(fromFile.GetColors()[16].rgbRed, 16) << "past the file's 16 colours the grey table stays";
}

TEST(LoadImage, RefusesHeadersThatReachPastTheBytes) {
  const Bytes good = PackedDib(5, 3, 0);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The good source has 40 + 1024 + 3 * 8 = 1088 bytes, and without the last one the final row is
  // incomplete.
  Bytes shortPixels(good.begin(), good.end() - 1);
  Bytes tooManyColours = PackedDib(5, 3, 0);
  reinterpret_cast<BITMAPINFOHEADER*>(tooManyColours.data())->biClrUsed = 257;
  Bytes hugeHeight = good;
  // At 8 bytes a row this height needs 2^33 bytes, which wraps to 0 in 32 bits, so the size check
  // has to be done in a wider type.
  reinterpret_cast<BITMAPINFOHEADER*>(hugeHeight.data())->biHeight = 1 << 30;
  Bytes minHeight = good;
  // This height has no positive counterpart in 32 bits, so taking its absolute value as an int
  // would overflow.
  reinterpret_cast<BITMAPINFOHEADER*>(minHeight.data())->biHeight = INT32_MIN;
  const Case cases[] = {
      {"pixels cut short", shortPixels},
      {"more than 256 colours", tooManyColours},
      {"height past the bytes", hugeHeight},
      {"the most negative height", minHeight},
      {"offset past the end", BmpFile(good, 0xFFFFFFF0u)},
      {"header cut short", Bytes(good.begin(), good.begin() + 30)},
      {"file header only", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CDIBitmap bitmap;
    // Gives the bitmap a valid picture first; otherwise the check that a failed load empties it
    // would pass without proving anything.
    ASSERT_TRUE(bitmap.Create(2, 2, 8));
    EXPECT_FALSE(bitmap.LoadImage(1, c.bytes.data(), c.bytes.size(), PSD_NONE, PSD_NONE, 0, 0, 0)) << c.what;
    EXPECT_FALSE(bitmap.IsValid()) << c.what << ": a failed load with create empties the bitmap";
  }
  CDIBitmap bitmap;
  EXPECT_FALSE(bitmap.LoadImage(1, nullptr, 0, PSD_NONE, PSD_NONE, 0, 0, 0));
}

class LoadPsd : public testing::Test {
 protected:
  // Writes a 10 by 8 document with two layers: "ground" fills the canvas, and "sprite" is 4 by 3
  // at (5, 2) with its own transparency plane. The last argument of the plane helpers varies the
  // samples, so a picture taken from the wrong layer or plane can be told apart.
  void SetUp() override {
    using psdwriter::MakeLayer;
    const psdtest::Bytes alpha = psdtest::Plane(4, 3, 9);
    auto ground = MakeLayer(0, 0, 10, 8, psdtest::RgbPlanes(10, 8, 1), nullptr, "ground");
    auto sprite = MakeLayer(5, 2, 4, 3, psdtest::RgbPlanes(4, 3, 2), &alpha, "sprite");
    psdwriter::Document d = psdtest::RgbDocument(10, 8, {ground, sprite});
    // Three colour channels and one extra, so the merged image needs the fourth plane pushed next,
    // and alphaNames gives that channel its name.
    d.channels = 4;
    d.merged.push_back(psdtest::Plane(10, 8, 5));
    d.alphaNames = {"shade"};
    bytes = psdwriter::WriteDocument(d);
  }
  psdtest::Bytes bytes;
};

TEST_F(LoadPsd, LayerByNameGetsItsSizeAndPlacement) {
  CDIBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadImage(1, bytes.data(), bytes.size(), PsdSelector("sprite"), PSD_NONE, 0, 0, 0));
  EXPECT_EQ(bitmap.GetWidth(), 4);
  EXPECT_EQ(bitmap.GetHeight(), 3);
  EXPECT_EQ(bitmap.GetPlacement().x, 5);
  EXPECT_EQ(bitmap.GetPlacement().y, 2);
  // 24-bit pixels are stored blue, green, red, so index 2 is the red sample.
  EXPECT_EQ(bitmap.GetPixelAddress(3, 2)[2], psdtest::Sample(4, 3, 2, 2));
  EXPECT_FALSE(bitmap.LoadImage(1, bytes.data(), bytes.size(), PsdSelector("missing"), PSD_NONE, 0, 0, 0));
  EXPECT_FALSE(bitmap.IsValid());
}

// Layers count from 0, so 1 is "sprite". The result is the 10 by 8 canvas enlarged by the shift of
// (2, 1), and the layer's first pixel lands at (2 + 5, 1 + 2). What the layer does not cover stays
// 0.
TEST_F(LoadPsd, KeepPlacementMakesACanvasSizedPicture) {
  CDIBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadImage(1, bytes.data(), bytes.size(), 1, PSD_NONE, 2, 1, 1));
  EXPECT_EQ(bitmap.GetWidth(), 12);
  EXPECT_EQ(bitmap.GetHeight(), 9);
  EXPECT_EQ(bitmap.GetPixelAddress(2 + 5, 1 + 2)[2], psdtest::Sample(4, 0, 0, 2));
  EXPECT_EQ(bitmap.GetPixelAddress(0, 0)[2], 0);
}

TEST_F(LoadPsd, MergedImageChannelsAndTransparency) {
  CDIBitmap merged;
  ASSERT_TRUE(merged.LoadImage(1, bytes.data(), bytes.size(), PSD_NONE, PSD_NONE, 0, 0, 0));
  EXPECT_EQ(merged.GetWidth(), 10);
  EXPECT_EQ(merged.GetBitCount(), 24);
  EXPECT_EQ(merged.GetPlacement().x, 0);

  CDIBitmap mask;
  // Channel -1 is the layer's transparency plane, and a single channel loads as an 8-bit picture.
  ASSERT_TRUE(mask.LoadImage(1, bytes.data(), bytes.size(), 1, -1, 0, 0, 0));
  EXPECT_EQ(mask.GetBitCount(), 8);
  EXPECT_EQ(*mask.GetPixelAddress(3, 2), psdtest::Sample(4, 3, 2, 9));
  // "shade" is channel 3 of an RGB document; the sprite has channels -1, 0, 1, 2 only.
  EXPECT_FALSE(mask.LoadImage(1, bytes.data(), bytes.size(), 1, PsdSelector("shade"), 0, 0, 0));

  CDIBitmap over;
  // A selector of -1 - n takes layer n with its transparency applied, here -2 for layer 1. Over
  // black, each sample becomes sample * alpha / 255 in whole numbers.
  ASSERT_TRUE(over.LoadImage(1, bytes.data(), bytes.size(), -1 - 1, PSD_NONE, 0, 0, 0));
  const int a = psdtest::Sample(4, 3, 2, 9);
  EXPECT_EQ(over.GetPixelAddress(3, 2)[2], psdtest::Sample(4, 3, 2, 2) * a / 255) << "over black";
}

TEST_F(LoadPsd, FromAMappedFile) {
  // Must be a writable array, because mkstemp replaces the X characters with the name it chose.
  char path[] = "/tmp/orvane-load-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  CDIBitmap bitmap;
  EXPECT_TRUE(bitmap.LoadImageFile(1, path, PsdSelector("sprite"), PSD_NONE, 0, 0, 0));
  EXPECT_EQ(bitmap.GetPixelAddress(3, 2)[2], psdtest::Sample(4, 3, 2, 2));
  unlink(path);
}

// Without layers, both layer 0 and -1 - 4, the blended form of layer 4, fall back to the merged
// image. A request for the transparency channel still fails, since this document has none.
TEST(LoadPsdWithoutLayers, EveryLayerRequestGivesTheMergedImage) {
  const psdtest::Bytes bytes = psdwriter::WriteDocument(psdtest::RgbDocument(3, 2, {}));
  CDIBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadImage(1, bytes.data(), bytes.size(), 0, PSD_NONE, 0, 0, 0));
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetPixelAddress(2, 1)[2], psdtest::Sample(3, 2, 1, 0));
  ASSERT_TRUE(bitmap.LoadImage(1, bytes.data(), bytes.size(), -1 - 4, PSD_NONE, 0, 0, 0));
  EXPECT_FALSE(bitmap.LoadImage(1, bytes.data(), bytes.size(), 0, -1, 0, 0, 0));
}

}  // namespace
}  // namespace VRN
