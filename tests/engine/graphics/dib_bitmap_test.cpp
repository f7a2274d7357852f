/*
 * Checks the picture class CDIBitmap and its GDI-backed relative CDIBSection on small pictures
 * with known contents. The tests cover row order and stride, creation and release, and the
 * clipping and depth rules of the copy and fill operations. Number gives each pixel a value that
 * reveals its position, so a copied pixel shows where it came from. The section test adds that the
 * device context, bitmap handle and colour table stay in step with the pixels.
 */
#include "engine/graphics/dib_bitmap.h"

#include <gtest/gtest.h>

#include "engine/graphics/dib_section.h"

namespace VRN {
namespace {

// A 24-bit picture whose pixel (x, y) is (x, y, 7) as blue, green, red.
void Number(CDIBitmap& bitmap) {
  // Writing through GetPixelAddress gives the same picture for either row order. Coordinates must
  // stay below 256 to remain distinct in a byte.
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      BYTE* p = bitmap.GetPixelAddress(x, y);
      p[0] = BYTE(x), p[1] = BYTE(y), p[2] = 7;
    }
}

TEST(DIBitmap, RowOrderFollowsTheSignOfTheHeight) {
  CDIBitmap bottomUp, topDown;
  ASSERT_TRUE(bottomUp.Create(640, 480, 24));
  ASSERT_TRUE(topDown.Create(640, -480, 24));
  // 640 * 3 = 1920 is already a multiple of four. A positive height stores the bottom row first,
  // so row 0 begins after 479 others and row 479 at the start of the bits.
  EXPECT_EQ(bottomUp.GetStride(), 1920u);
  EXPECT_EQ(topDown.GetRowOffset(0), 0u);
  EXPECT_EQ(bottomUp.GetRowOffset(0), 479u * 1920u);
  EXPECT_EQ(bottomUp.GetPixelAddress(2, 479), bottomUp.bits + 6);
  CDIBitmap odd;
  ASSERT_TRUE(odd.Create(5, 1, 8));
  // Five one-byte pixels are padded to the next multiple of four.
  EXPECT_EQ(odd.GetStride(), 8u);
}

TEST(DIBitmap, CreateAndDestroyLeaveAValidOrEmptyBitmap) {
  CDIBitmap bitmap;
  EXPECT_FALSE(bitmap.IsValid());
  EXPECT_TRUE(bitmap.Create(3, 2, 8));
  EXPECT_EQ(bitmap.GetColors()[200].rgbGreen, 200) << "a grey table";
  // A failed Create does not keep the previous picture: bits and size are cleared.
  EXPECT_FALSE(bitmap.Create(0, 2, 8));
  EXPECT_EQ(bitmap.bits, nullptr);
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_TRUE(bitmap.Create(3, 2, 24));
  bitmap.Destroy();
  EXPECT_FALSE(bitmap.IsValid());
  EXPECT_EQ(bitmap.ownsBits, 1);
}

TEST(DIBitmap, CopyClipsANegativeDestinationOrigin) {
  CDIBitmap source, dest;
  ASSERT_TRUE(source.Create(30, 20, 24));
  ASSERT_TRUE(dest.Create(30, -20, 24));
  Number(source);
  // Clipping moves the source origin along with the destination's: -10, -5 becomes 0, 0 reading
  // from 10, 5, and the size shrinks to 20 by 15. The last pixel copied is therefore (19, 14),
  // taken from (29, 19).
  ASSERT_TRUE(dest.Copy(&source, -10, -5, 0, 0, 30, 20));
  EXPECT_EQ(dest.GetPixelAddress(0, 0)[0], 10);
  EXPECT_EQ(dest.GetPixelAddress(0, 0)[1], 5);
  EXPECT_EQ(dest.GetPixelAddress(19, 14)[0], 29);
  EXPECT_EQ(dest.GetPixelAddress(20, 15)[2], 0) << "outside the reduced size";
  EXPECT_FALSE(dest.Copy(&source, 0, 0, 30, 0, 5, 5)) << "clips to nothing";
  EXPECT_FALSE(dest.Copy(&source, 0, 0, 0, 0, 0, 5));
}

TEST(DIBitmap, CopyDepthPairs) {
  CDIBitmap index, rgb, mask;
  ASSERT_TRUE(index.Create(2, 1, 8));
  ASSERT_TRUE(rgb.Create(2, 1, 24));
  ASSERT_TRUE(mask.Create(2, 1, 8));
  index.GetColors()[3] = RGBQUAD{1, 2, 3, 0};
  index.bits[1] = 3;
  // Going from 8 to 24 bits looks each index up in the source's colour table, while 8 to 8 copies
  // the index itself. There is no way from 24 to 8.
  ASSERT_TRUE(rgb.Copy(&index, 0, 0, 0, 0, 2, 1));
  EXPECT_EQ(rgb.bits[3], 1);
  EXPECT_EQ(rgb.bits[4], 2);
  EXPECT_EQ(rgb.bits[5], 3);
  EXPECT_TRUE(mask.Copy(&index, 0, 0, 0, 0, 2, 1));
  EXPECT_EQ(mask.bits[1], 3);
  EXPECT_FALSE(mask.Copy(&rgb, 0, 0, 0, 0, 2, 1));
}

TEST(DIBitmap, FillWritesColourrefInPixelOrder) {
  CDIBitmap rgb, mask;
  ASSERT_TRUE(rgb.Create(4, 3, 24));
  ASSERT_TRUE(mask.Create(4, 3, 8));
  // Starting at -2 leaves two of the four columns, and the height of 9 is cut to rows 1 and 2. Red
  // is the low byte of a COLORREF but the third byte of a pixel.
  ASSERT_TRUE(rgb.Fill(-2, 1, 4, 9, 0x0000FF));
  EXPECT_EQ(rgb.GetPixelAddress(1, 2)[0], 0);
  EXPECT_EQ(rgb.GetPixelAddress(1, 2)[2], 255);
  EXPECT_EQ(rgb.GetPixelAddress(2, 2)[2], 0) << "the negative origin shrank the width";
  EXPECT_EQ(rgb.GetPixelAddress(0, 0)[2], 0);
  ASSERT_TRUE(mask.Fill(0, 0, 4, 3, 0x123456));
  // An 8-bit picture takes just the low byte of the colour.
  EXPECT_EQ(*mask.GetPixelAddress(3, 2), 0x56);
}

TEST(DIBitmap, CopyChannelBothWays) {
  CDIBitmap rgb, mask;
  ASSERT_TRUE(rgb.Create(3, 2, 24));
  ASSERT_TRUE(mask.Create(3, 2, 8));
  Number(rgb);
  ASSERT_TRUE(mask.CopyChannel(&rgb, 0, 0, 0, 0, 3, 2, 0x100));  // low byte 0: blue
  EXPECT_EQ(*mask.GetPixelAddress(2, 1), 2);
  // Blue held the column number, so the mask is 2 at (2, 1), and that value now replaces the 7 in
  // the red byte.
  ASSERT_TRUE(rgb.CopyChannel(&mask, 0, 0, 0, 0, 3, 2, 2));
  EXPECT_EQ(rgb.GetPixelAddress(2, 1)[2], 2);
  EXPECT_EQ(rgb.GetPixelAddress(2, 1)[1], 1) << "other bytes untouched";
  EXPECT_FALSE(rgb.CopyChannel(&mask, 0, 0, 0, 0, 3, 2, 3)) << "no fourth byte";
  // One side has to be the 8-bit picture; two 24-bit ones are refused.
  EXPECT_FALSE(rgb.CopyChannel(&rgb, 0, 0, 0, 0, 3, 2, 0));
}

TEST(DIBitmap, CopyColorsClipsToBothTables) {
  CDIBitmap source, dest;
  ASSERT_TRUE(source.Create(1, 1, 8));
  ASSERT_TRUE(dest.Create(1, 1, 8));
  source.header->bmiHeader.biClrUsed = 10;
  source.GetColors()[9] = RGBQUAD{9, 9, 9, 0};
  source.GetColors()[3] = RGBQUAD{0, 0, 99, 0};
  // The source counts 10 colours, so starting at 3 leaves 10 - 3 = 7 of the 100 asked for, entries
  // 3 to 9. A start at 12 is past the count and copies nothing.
  EXPECT_EQ(dest.CopyColors(&source, 3, 100), 7);
  EXPECT_EQ(dest.GetColors()[3].rgbRed, 99);
  EXPECT_EQ(dest.GetColors()[10].rgbRed, 10) << "past the source's count";
  EXPECT_EQ(dest.CopyColors(&source, 12, 4), 0);
}

TEST(DIBSection, CreateGivesPixelsDcAndBitmap) {
  CDIBSection section;
  ASSERT_TRUE(section.Create(16, 8, 8));
  EXPECT_NE(section.GetDC(), nullptr);
  EXPECT_NE(section.hbitmap, nullptr);
  // The pixels belong to the GDI bitmap, so the base class must not free them.
  EXPECT_EQ(section.ownsBits, 0);
  section.bits[0] = 1;
  CDIBitmap palette;
  ASSERT_TRUE(palette.Create(1, 1, 8));
  palette.GetColors()[1] = RGBQUAD{0, 200, 0, 0};
  EXPECT_EQ(section.CopyColors(&palette, 1, 1), 1);
  // Reading the table back from GDI shows that CopyColors updated the device context's copy as
  // well as the one in memory.
  RGBQUAD gdi;
  ASSERT_EQ(GetDIBColorTable(section.GetDC(), 1, 1, &gdi), 1u);
  EXPECT_EQ(gdi.rgbGreen, 200) << "pushed to the section";
  // A failed Create releases the earlier section too, leaving neither context nor bitmap.
  EXPECT_FALSE(section.Create(0, 8, 24));
  EXPECT_EQ(section.GetDC(), nullptr);
  EXPECT_EQ(section.hbitmap, nullptr);
}

}  // namespace
}  // namespace VRN
