/*
 * Checks DIB sections from creation to deletion: the pixel memory, refused headers, the colour
 * table reached through a DC, and the selection rules. MakeInfo gives the tests a header with a
 * grey palette, so a changed entry stands out from its neighbours. A bitmap must be selected
 * before the colour table calls reach it, and it must leave its DC, or the DC must be deleted,
 * before DeleteObject succeeds.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

namespace {

// BITMAPINFO declares room for a single colour; this layout has all 256 after the header and is
// cast to it.
struct Info256 {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

Info256 MakeInfo(int width, int height, int bitCount) {
  Info256 info{};
  info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitCount), BI_RGB,
                                 0, 0, 0, 0, 0};
  for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  return info;
}

TEST(DibSection, PixelsAreZeroedWritableAndSized) {
  Info256 info = MakeInfo(3, -2, 24);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  const BYTE* bytes = static_cast<const BYTE*>(bits);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0);  // two rows of 12 bytes (9 padded to 12)
  std::memset(bits, 0xAB, 24);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DibSection, RefusesBadHeaders) {
  // Starts non-null, so the first refusal has to clear it.
  void* bits = reinterpret_cast<void*>(1);
  // Zero width, zero height, an unsupported depth and a negative width.
  for (Info256 info : {MakeInfo(0, 4, 8), MakeInfo(4, 0, 8), MakeInfo(4, 4, 7), MakeInfo(-4, 4, 24)}) {
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(DibSection, SelectionColourTableAndDeletion) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  Info256 info = MakeInfo(4, 4, 8);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);

  RGBQUAD red{0, 0, 255, 0};
  EXPECT_EQ(SetDIBColorTable(dc, 5, 1, &red), 0u) << "no DIB selected yet";
  HGDIOBJ stock = SelectObject(dc, bitmap);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(SetDIBColorTable(dc, 5, 1, &red), 1u);
  RGBQUAD read[2];
  // Reads from entry 4, which is still grey, through entry 5, which is now red.
  ASSERT_EQ(GetDIBColorTable(dc, 4, 2, read), 2u);
  EXPECT_EQ(read[0].rgbRed, 4);
  EXPECT_EQ(read[1].rgbRed, 255);
  RGBQUAD many[4] = {};
  // Entries 254 and 255 exist; 256 and 257 do not.
  EXPECT_EQ(SetDIBColorTable(dc, 254, 4, many), 2u) << "clipped to the table";

  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr) << "one DC at a time";
  EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";
  EXPECT_EQ(SelectObject(dc, stock), bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(DibSection, DeletingTheDcReleasesItsBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  Info256 info = MakeInfo(2, 2, 24);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  // The bitmap is still selected here, and no stock bitmap is put back first.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
