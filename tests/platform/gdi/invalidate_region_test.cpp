// A region joins the window's update area as the rectangle that bounds it,
// clipped to the client area.
#include <gtest/gtest.h>

#include "../user/recording_window.h"

namespace {

using testing_support::RecordingClass;

TEST(InvalidateRegion, AddsTheBoundsOfTheRegionClippedToTheClientArea) {
  RecordingClass windows;
  HWND window = windows.Create(WS_OVERLAPPED, nullptr, RECT{0, 0, 100, 80});
  // Clears any update area left from creating the window, so that what follows comes from
  // InvalidateRgn alone.
  ValidateRect(window, nullptr);
  RECT update;

  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_TRUE(InvalidateRgn(window, empty, FALSE));
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "an empty region adds nothing";

  HRGN two = CreateRectRgn(10, 10, 20, 20);
  HRGN far = CreateRectRgn(50, 60, 130, 90);
  // The union is two separate rectangles bounded by 10, 10, 130, 90. Clipped to the 100 by 80
  // client area, the update rectangle ends at 100, 80, although it also covers the gap between
  // them.
  CombineRgn(two, two, far, RGN_OR);
  EXPECT_TRUE(InvalidateRgn(window, two, FALSE));
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 10);
  EXPECT_EQ(update.right, 100);
  EXPECT_EQ(update.bottom, 80);

  // Emptied again, so the full size below cannot be a leftover of the earlier bounds.
  ValidateRect(window, nullptr);
  EXPECT_TRUE(InvalidateRgn(window, nullptr, FALSE)) << "no region: the whole client area";
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.right - update.left, 100);
  EXPECT_EQ(update.bottom - update.top, 80);

  EXPECT_FALSE(InvalidateRgn(nullptr, two, FALSE));
  for (HRGN region : {empty, two, far}) DeleteObject(region);
}

}  // namespace
