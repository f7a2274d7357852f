// Full-screen switching on the headless display, through DirectDraw and through the
// display settings when "DDRAW.DLL" is missing: the passes over the mode table, the
// accelerators, the frame's placement, and the restore on deactivation and on close.
#include <gtest/gtest.h>

#include <optional>

#include "engine/window/handler_full_screen_changer.h"
#include "engine/window/two_windows.h"
#include "engine/window/window.h"
#include "support/temp_directory.h"

namespace {

using backend::DisplayMode;
using VRN::testing_support::Display;
using VRN::testing_support::PumpPending;

class ChangerFrame : public VRN::CWindow {
 public:
  DWORD GetStyle() override { return WS_CAPTION | WS_SYSMENU; }
  HBRUSH GetBackgroundBrush() override { return nullptr; }
  VRN::CWindowHandlerFullScreenChanger changer{this};
};

class FullScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  void Open(const DisplayMode& desktop, std::vector<DisplayMode> offered) {
    Display().Displays().Configure(desktop, std::move(offered));
    // The changer looks for DirectDraw when its window is made.
    test::EnvironmentGuard missing("ORVANE_MISSING_MODULES",
                                   GetParam() ? std::nullopt : std::optional<std::string>("DDRAW.DLL"));
    ASSERT_TRUE(frame_.Create());
    ShowWindow(frame_.GetHandle(), SW_SHOW);
    PumpPending();
  }
  void TearDown() override {
    DestroyWindow(frame_.GetHandle());
    PumpPending();
    Display().Displays().Configure({1024, 768, 32, 60}, {{640, 480, 16, 60}, {640, 480, 32, 60}});
  }
  void PressAltEnter() {
    Display().InjectKey(VK_MENU, true);
    Display().InjectKey(VK_RETURN, true);
    Display().InjectKey(VK_RETURN, false);
    Display().InjectKey(VK_MENU, false);
    PumpPending();
  }
  static DisplayMode Mode() { return Display().Displays().Current(); }
  RECT Rect() {
    RECT rect{};
    GetWindowRect(frame_.GetHandle(), &rect);
    return rect;
  }
  static bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  ChangerFrame frame_;
};

TEST_P(FullScreenTest, AnAcceptableModeIsKept) {
  Open({640, 480, 32, 60}, {});
  PressAltEnter();
  EXPECT_TRUE(frame_.changer.IsFullScreen());
  EXPECT_EQ(Display().Displays().Switches(), 0);
  PressAltEnter();
  EXPECT_FALSE(frame_.changer.IsFullScreen());
  EXPECT_EQ(Mode(), (DisplayMode{640, 480, 32, 60}));
}

TEST_P(FullScreenTest, TakesTheFirstModeTheDisplayOffers) {
  Open({1024, 768, 32, 60}, {{640, 480, 16, 60}, {800, 600, 32, 60}});
  Display().InjectKey(VK_F4, true);
  Display().InjectKey(VK_F4, false);
  PumpPending();
  EXPECT_TRUE(frame_.changer.IsFullScreen());
  EXPECT_EQ(Mode(), (DisplayMode{640, 480, 16, 60}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

// Through DirectDraw, which asks for no refresh rate, a mode that comes up at
// another rate than the desktop's is not reached, and the next entry is tried from
// that mode. The display settings ask for the rate itself, which is not offered.
TEST_P(FullScreenTest, ARefreshRateOtherThanAskedIsNotReached) {
  Open({1024, 768, 32, 60}, {{640, 480, 24, 75}, {640, 480, 32, 75}});
  const bool throughDirectDraw = GetParam();
  EXPECT_EQ(frame_.changer.SetFullScreen(true), throughDirectDraw);
  const DisplayMode expected = throughDirectDraw ? DisplayMode{640, 480, 32, 75} : DisplayMode{1024, 768, 32, 60};
  EXPECT_EQ(Mode(), expected);
}

TEST_P(FullScreenTest, NoReachableModeRestoresTheWindow) {
  Open({1024, 768, 32, 60}, {{800, 600, 32, 60}});
  EXPECT_FALSE(frame_.changer.SetFullScreen(true));
  EXPECT_FALSE(frame_.changer.IsFullScreen());
  EXPECT_EQ(Mode(), (DisplayMode{1024, 768, 32, 60}));
}

TEST_P(FullScreenTest, AnotherProgramComingForwardAndClosingRestoreTheDesktop) {
  Open({1024, 768, 32, 60}, {{640, 480, 32, 60}});
  ASSERT_TRUE(frame_.changer.SetFullScreen(true));
  SendMessageA(frame_.GetHandle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(frame_.changer.IsFullScreen());
  EXPECT_EQ(Mode(), (DisplayMode{1024, 768, 32, 60}));

  ASSERT_TRUE(frame_.changer.SetFullScreen(true));
  frame_.changer.Disable();
  EXPECT_EQ(Mode(), (DisplayMode{1024, 768, 32, 60}));
}

TEST_P(FullScreenTest, MaximisedSizeCoversTheScreen) {
  Open({1024, 768, 32, 60}, {{640, 480, 32, 60}});
  ASSERT_TRUE(frame_.changer.SetFullScreen(true));
  MINMAXINFO info{};
  SendMessageA(frame_.GetHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxSize.x, 640);
  EXPECT_EQ(info.ptMaxSize.y, 480);
  EXPECT_EQ(info.ptMaxTrackSize.x, 640);
}

// The frame covers the switched screen, menu loops included (their moves ask for
// more than the tracking size allows), and goes back to where it was.
TEST_P(FullScreenTest, TheFrameCoversTheScreenAndComesBack) {
  Open({1024, 768, 32, 60}, {{640, 480, 32, 60}});
  SetWindowPos(frame_.GetHandle(), nullptr, 150, 100, 640, 480, SWP_NOZORDER);
  const RECT windowed = Rect();
  ASSERT_TRUE(frame_.changer.SetFullScreen(true));
  EXPECT_TRUE(GetWindowLongA(frame_.GetHandle(), GWL_STYLE) & WS_MAXIMIZE);
  EXPECT_TRUE(SameRect(Rect(), RECT{0, 0, 640, 480}));
  for (UINT message : {WM_ENTERMENULOOP, WM_EXITMENULOOP}) {
    SendMessageA(frame_.GetHandle(), message, FALSE, 0);
    EXPECT_TRUE(SameRect(Rect(), RECT{0, 0, 640, 480})) << message;
  }
  ASSERT_TRUE(frame_.changer.SetFullScreen(false));
  EXPECT_FALSE(GetWindowLongA(frame_.GetHandle(), GWL_STYLE) & WS_MAXIMIZE);
  EXPECT_TRUE(SameRect(Rect(), windowed));
}

INSTANTIATE_TEST_SUITE_P(DirectDrawOrNot, FullScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DirectDraw" : "DisplaySettings"; });

}  // namespace
