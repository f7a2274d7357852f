// The window and paint DC holders of the viewport's paint handler.
#include "engine/graphics/window_dc.h"

#include <gtest/gtest.h>

#include "platform/user/recording_window.h"

namespace VRN {
namespace {

using testing_support::RecordingClass;

TEST(WindowDC, ReleasesItsDCToTheWindowOnce) {
  RecordingClass windows;
  HWND window = windows.Create(WS_OVERLAPPED | WS_VISIBLE);
  CWindowDC dc(window);
  ASSERT_NE(dc.hdc, nullptr);
  EXPECT_EQ(dc.window, window);
  EXPECT_EQ(dc.Release(), 1);
  EXPECT_EQ(dc.window, CWindowDC::kNoWindow);
  EXPECT_EQ(dc.hdc, nullptr);
  // The first release set the window to kNoWindow and the DC to null, so a second call has nothing
  // to give back and returns 0.
  EXPECT_EQ(dc.Release(), 0);
}

TEST(PaintDC, BeginsOnlyWithSomethingToPaintAndEndsOnlyWhileTheWindowExists) {
  RecordingClass windows;
  HWND window = windows.Create(WS_OVERLAPPED | WS_VISIBLE);
  // A new visible window may already have an update region; emptying it first makes sure that the
  // holder finds nothing to paint.
  ValidateRect(window, nullptr);
  {
    CPaintDC nothing(window);
    EXPECT_EQ(nothing.hdc, nullptr);
    EXPECT_FALSE(nothing.painting);
  }
  InvalidateRect(window, nullptr, FALSE);
  CPaintDC paint(window);
  ASSERT_NE(paint.hdc, nullptr);
  EXPECT_TRUE(paint.painting);
  paint.End();
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "the paint validated the window";

  // The paint above validated the window, so it needs a new invalid region; without one the orphan
  // would get no DC and the assertion below would fail.
  InvalidateRect(window, nullptr, FALSE);
  CPaintDC orphan(window);
  ASSERT_NE(orphan.hdc, nullptr);
  DestroyWindow(window);
  orphan.End();  // the window is gone: no EndPaint
  EXPECT_EQ(orphan.hdc, nullptr);
}

}  // namespace
}  // namespace VRN
