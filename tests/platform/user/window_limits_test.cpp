// Size limits and maximising: WM_GETMINMAXINFO before every size change of a
// top-level window, sizes kept within the tracking limits, the maximised placement
// (the window's own answer, else the screen or the work area) and the way back.
#include <gtest/gtest.h>

#include "recording_window.h"

namespace {

using testing_support::RecordingClass;
using testing_support::SurfaceOf;

constexpr RECT kNormal{100, 50, 420, 290};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool IsMaximised(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZE) != 0; }

class WindowLimitsTest : public ::testing::Test {
 protected:
  // The screen is 1024 x 768 with a work area that leaves out a strip at the bottom.
  void SetUp() override { testing_support::Display().SetScreen(SIZE{1024, 768}, RECT{0, 0, 1024, 740}); }

  // Answers WM_GETMINMAXINFO the way a full-screen frame does: its frame outside the
  // screen, its tracking size no larger than that.
  void AnswerLikeAFullScreenFrame() {
    windows.SetAnswer([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_GETMINMAXINFO) return std::nullopt;
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMaxPosition = POINT{-4, -30};
      info->ptMaxSize = POINT{1032, 802};
      info->ptMaxTrackSize = info->ptMaxSize;
      info->ptMinTrackSize = POINT{100, 80};
      return 0;
    });
  }

  RecordingClass windows;
};

TEST_F(WindowLimitsTest, MaximisingPlacesTheWindowAndRestoringBringsItBack) {
  struct Case {
    const char* name;
    DWORD style;
    bool ownAnswer;
    RECT maximised;
  };
  const Case cases[] = {
      {"without a maximise box: the screen", WS_CAPTION | WS_SYSMENU, false, RECT{0, 0, 1024, 768}},
      {"with a maximise box: the work area", WS_OVERLAPPEDWINDOW, false, RECT{0, 0, 1024, 740}},
      {"its own answer, beyond the screen", WS_OVERLAPPEDWINDOW, true, RECT{-4, -30, 1028, 772}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows.SetAnswer(nullptr);
    if (c.ownAnswer) AnswerLikeAFullScreenFrame();
    HWND window = windows.Create(c.style, nullptr, kNormal);
    ShowWindow(window, SW_SHOW);
    windows.Clear();

    ShowWindow(window, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsMaximised(window));
    EXPECT_FALSE(windows.Seen(WM_GETMINMAXINFO).empty());
    EXPECT_TRUE(SameRect(WindowRect(window), c.maximised));
    EXPECT_TRUE(SameRect(SurfaceOf(window)->bounds, c.maximised));
    ASSERT_FALSE(windows.Seen(WM_SIZE).empty());
    EXPECT_EQ(windows.Seen(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));

    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_FALSE(IsMaximised(window));
    EXPECT_TRUE(SameRect(WindowRect(window), kNormal));
    EXPECT_TRUE(SameRect(SurfaceOf(window)->bounds, kNormal));
    EXPECT_EQ(windows.Seen(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
    DestroyWindow(window);
  }
}

TEST_F(WindowLimitsTest, AWindowMinimisedWhileMaximisedComesBackMaximised) {
  HWND window = windows.Create(WS_CAPTION | WS_SYSMENU, nullptr, kNormal);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  windows.Clear();
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_TRUE(IsMaximised(window));
  EXPECT_TRUE(SameRect(WindowRect(window), RECT{0, 0, 1024, 768}));
  ASSERT_EQ(windows.Seen(WM_SIZE).size(), 1u);
  EXPECT_EQ(windows.Seen(WM_SIZE)[0].wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  // Maximising again changes nothing; a second restore goes back to the normal place.
  ShowWindow(window, SW_SHOWMAXIMIZED);
  ShowWindow(window, SW_RESTORE);
  EXPECT_TRUE(SameRect(WindowRect(window), kNormal));
}

TEST_F(WindowLimitsTest, SizesOfTopLevelWindowsStayWithinTheTrackingLimits) {
  AnswerLikeAFullScreenFrame();
  HWND window = windows.Create(WS_CAPTION | WS_SYSMENU, nullptr, kNormal);
  struct Case {
    int width, height;
    int keptWidth, keptHeight;
  };
  const Case cases[] = {{0x7FFF, 0x7FFF, 1032, 802}, {10, 10, 100, 80}, {500, 400, 500, 400}};
  for (const Case& c : cases) {
    windows.Clear();
    ASSERT_TRUE(SetWindowPos(window, nullptr, -4, -4, c.width, c.height, SWP_NOZORDER));
    EXPECT_EQ(windows.Seen(WM_GETMINMAXINFO).size(), 1u);
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, c.keptWidth) << c.width;
    EXPECT_EQ(rect.bottom - rect.top, c.keptHeight) << c.height;
  }
  // A move alone asks for no limits.
  windows.Clear();
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(windows.Seen(WM_GETMINMAXINFO).empty());

  // Without an answer the screen is the limit; children have none.
  windows.SetAnswer(nullptr);
  MoveWindow(window, 0, 0, 5000, 5000, TRUE);
  EXPECT_TRUE(SameRect(WindowRect(window), RECT{0, 0, 1024, 768}));
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, window, RECT{0, 0, 10, 10});
  MoveWindow(child, 0, 0, 5000, 5000, TRUE);
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 5000);
}

}  // namespace
