// Blits from a memory DC to a window land in the window's part of its top-level
// framebuffer and are shown when the DC is let go.
#include <gtest/gtest.h>

#include "../user/recording_window.h"

namespace {

using testing_support::RecordingClass;
using testing_support::SurfaceOf;

// A bottom-up 24-bit DIB section selected into a memory DC; pixel (x, y) is red x, green y.
class Picture {
 public:
  // Fills the section directly through its bits, before any DC exists, so the blits under test
  // start from known pixels.
  Picture(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes and a stride of
    // 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Rows are stored bottom-up, so y = 0 lies in the last row of memory; the three bytes are
        // blue, green, red.
        BYTE* p = static_cast<BYTE*>(bits) + (height - 1 - y) * stride + x * 3;
        p[0] = 0;
        p[1] = static_cast<BYTE>(y);
        p[2] = static_cast<BYTE>(x);
      }
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Picture() {
    // The bitmap is taken out of the DC first, because GDI does not delete a bitmap that is still
    // selected into one.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC Dc() const { return dc_; }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
};

// Rows follow each other without padding. The tests read a pixel as red << 16 | green << 8 | blue.
std::uint32_t Pixel(const backend::headless::SurfaceRecord& surface, int x, int y) {
  return surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
}

TEST(WindowBlit, BitBltThroughAChildLandsAtItsOffsetClippedToIt) {
  RecordingClass windows;
  HWND frame = windows.Create();
  // The child is 50 × 50 with its corner at (20, 10) of the frame.
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, frame, RECT{20, 10, 70, 60});
  Picture picture(64, 64);
  HDC dc = GetDC(child);
  // From client (5, 5) the 60 pixels would reach column 64, but the child ends at column 49.
  ASSERT_TRUE(BitBlt(dc, 5, 5, 60, 60, picture.Dc(), 1, 2, SRCCOPY));
  ReleaseDC(child, dc);
  const auto surface = SurfaceOf(frame);
  ASSERT_TRUE(surface);
  ASSERT_EQ(surface->width, 320);
  EXPECT_EQ(Pixel(*surface, 20 + 5, 10 + 5), (1u << 16) | (2u << 8)) << "source (1, 2) at client (5, 5)";
  // The child's last pixel, client (49, 49), shows source 1 + 49 - 5 = 45 and 2 + 49 - 5 = 46.
  EXPECT_EQ(Pixel(*surface, 20 + 49, 10 + 49), (45u << 16) | (46u << 8));
  EXPECT_EQ(Pixel(*surface, 20 + 50, 10 + 20), 0u) << "clipped to the child";
}

TEST(WindowBlit, BitBltTakesOnlyTheColumnsTheSourceHas) {
  RecordingClass windows;
  HWND frame = windows.Create();
  Picture picture(8, 8);
  HDC dc = GetDC(frame);
  // Destination column d reads source column d - 2, so columns 0, 1, 10 and 11 have no source in a
  // picture 8 wide. Row 3 reads source row 3 + 1 = 4.
  ASSERT_TRUE(BitBlt(dc, 0, 0, 12, 4, picture.Dc(), -2, 1, SRCCOPY));
  ReleaseDC(frame, dc);
  const auto surface = SurfaceOf(frame);
  ASSERT_TRUE(surface);
  EXPECT_EQ(Pixel(*surface, 1, 0), 0u) << "left of the source: untouched";
  EXPECT_EQ(Pixel(*surface, 2, 0), 1u << 8) << "source (0, 1)";
  EXPECT_EQ(Pixel(*surface, 9, 3), (7u << 16) | (4u << 8)) << "source (7, 4)";
  EXPECT_EQ(Pixel(*surface, 10, 3), 0u) << "right of the source: untouched";
}

TEST(WindowBlit, StretchBltScalesToTheNearestSourcePixel) {
  RecordingClass windows;
  HWND frame = windows.Create();
  Picture picture(4, 4);
  HDC dc = GetDC(frame);
  ASSERT_TRUE(StretchBlt(dc, 0, 0, 8, 8, picture.Dc(), 0, 0, 4, 4, SRCCOPY));
  ReleaseDC(frame, dc);
  const auto surface = SurfaceOf(frame);
  // At a scale of two, destination (7, 5) takes source (7 * 4 / 8, 5 * 4 / 8) = (3, 2) in whole
  // numbers.
  EXPECT_EQ(Pixel(*surface, 7, 5), (3u << 16) | (2u << 8));
}

TEST(WindowBlit, PaintingClipsToTheUpdateAreaAndErasesWithTheClassBrush) {
  RecordingClass windows;
  HWND frame = windows.Create();
  Picture picture(64, 64);
  // Showing the window and pumping its messages come first, so that the later BeginPaint reports
  // just the rectangle invalidated below.
  ShowWindow(frame, SW_SHOW);
  testing_support::Pump();
  RECT area{10, 10, 20, 20};
  InvalidateRect(frame, &area, FALSE);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(frame, &paint);
  EXPECT_TRUE(EqualRect(&paint.rcPaint, &area));
  // The blit covers 64 × 64 pixels on purpose; the paint DC must cut it down to the update area.
  BitBlt(dc, 0, 0, 64, 64, picture.Dc(), 0, 0, SRCCOPY);
  EndPaint(frame, &paint);
  const auto surface = SurfaceOf(frame);
  EXPECT_EQ(Pixel(*surface, 12, 12), (12u << 16) | (12u << 8));
  EXPECT_EQ(Pixel(*surface, 30, 30), 0u) << "outside the paint area";
  // EndPaint has released the DC, so using the old handle must fail.
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, picture.Dc(), 0, 0, SRCCOPY)) << "the paint DC is gone";
}

}  // namespace
