// The input handlers of the two windows: clicks, leave, hover and the pointer,
// the frame's relays and Shift+Escape.
#include <gtest/gtest.h>

#include "two_windows.h"

namespace VRN::testing_support {
namespace {

using backend::Button;

// Positions are in the view's client coordinates; InView converts them before they are injected.
struct ButtonEvent {
  Button button;
  bool down;
  int x;
  int y;
};

struct ClickCase {
  const char* name;
  std::vector<ButtonEvent> events;
  // A click message carries the press point in wParam and the release point in lParam, each packed
  // with x in the low word and y in the high word. A release at (12, 21) is 21 * 65536 + 12 =
  // 1376268.
  UINT expected;  // the click message, or 0 for none
  LPARAM pressPoint;
  LPARAM releasePoint;
};

// TwoWindowsTest already is a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SingleClickTest : public TwoWindowsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SingleClickTest, OnlyACleanPressAndReleaseOfOneButtonInsideClicks) {
  for (const ButtonEvent& event : GetParam().events) {
    Display().InjectButton(event.button, event.down, InView(event.x, event.y));
    // Pumping after each event lets the view handle it before the next one is injected.
    PumpPending();
  }
  std::vector<Message> clicks;
  // All three click messages are collected, so a click reported for the wrong button, or an extra
  // one, fails the test too.
  for (UINT message : {WM_LCLICK, WM_RCLICK, WM_MCLICK})
    for (const Message& m : SeenOf(message)) clicks.push_back(m);
  if (!GetParam().expected) {
    EXPECT_TRUE(clicks.empty());
    return;
  }
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].message, GetParam().expected);
  EXPECT_EQ(static_cast<LPARAM>(clicks[0].wParam), GetParam().pressPoint);
  EXPECT_EQ(clicks[0].lParam, GetParam().releasePoint);
}

// The view is 640 by 480, so (639, 479) is the last point inside and x = 640 the first outside. In
// the two cancelling cases the left button goes down and up at one point, and only the right
// button's event in between prevents the click.
INSTANTIATE_TEST_SUITE_P(
    PressReleaseTables, SingleClickTest,
    ::testing::Values(
        ClickCase{"LeftInside", {{Button::Left, true, 10, 20}, {Button::Left, false, 12, 21}}, WM_LCLICK,
                  MAKELPARAM(10, 20), MAKELPARAM(12, 21)},
        ClickCase{"RightInside", {{Button::Right, true, 5, 5}, {Button::Right, false, 5, 5}}, WM_RCLICK,
                  MAKELPARAM(5, 5), MAKELPARAM(5, 5)},
        ClickCase{"MiddleInside", {{Button::Middle, true, 600, 400}, {Button::Middle, false, 639, 479}}, WM_MCLICK,
                  MAKELPARAM(600, 400), MAKELPARAM(639, 479)},
        ClickCase{"ReleasedOutside", {{Button::Left, true, 10, 20}, {Button::Left, false, 640, 20}}, 0, 0, 0},
        ClickCase{"SecondPressCancels",
                  {{Button::Left, true, 10, 10}, {Button::Right, true, 10, 10}, {Button::Left, false, 10, 10}},
                  0, 0, 0},
        ClickCase{"OtherReleaseCancels",
                  {{Button::Left, true, 10, 10}, {Button::Right, false, 10, 10}, {Button::Left, false, 10, 10}},
                  0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoWindowsTest, TheViewCoversTheFrameAndFollowsItsSize) {
  RECT client{};
  GetClientRect(frame.GetHandle(), &client);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  GetClientRect(view.GetHandle(), &client);
  EXPECT_EQ(client.right, 640);
  // Only the frame is resized here; the view has to reach 800 by 600 by following it.
  SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(view.GetHandle(), &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
}

TEST_F(TwoWindowsTest, KeysReachTheViewThroughTheFrameAndAreTranslatedThere) {
  // The frame holds the focus, so keys seen by the view must have been relayed. Exactly one
  // WM_CHAR shows that the relay does not lead to a second translation.
  EXPECT_EQ(GetFocus(), frame.GetHandle());
  Display().InjectKey(VK_ESCAPE, true);
  Display().InjectKey(VK_ESCAPE, false);
  PumpPending();
  ASSERT_EQ(SeenOf(WM_KEYDOWN).size(), 1u);
  ASSERT_EQ(SeenOf(WM_CHAR).size(), 1u);
  EXPECT_EQ(SeenOf(WM_CHAR)[0].wParam, 0x1Bu);
  EXPECT_TRUE(IsWindow(frame.GetHandle())) << "Escape alone does not close";
}

TEST_F(TwoWindowsTest, ShiftEscapeClosesTheFrameAndEndsTheLoop) {
  Display().InjectKey(VK_SHIFT, true);
  Display().InjectKey(VK_ESCAPE, true);
  MSG msg;
  // Starting at -1 means that the 0 checked below can only have come from the quit message.
  int exitCode = -1;
  for (;;) {
    // GetMessageA returns 0 for WM_QUIT, so this loop ends only if closing the frame also posts a
    // quit.
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      exitCode = static_cast<int>(msg.wParam);
      break;
    }
    // Shift+Escape is caught here, before dispatch, which is why the view must not see an Escape
    // key press.
    if (CWindowHandler::PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(frame.GetHandle(), nullptr);
  for (const Message& key : SeenOf(WM_KEYDOWN))
    EXPECT_NE(key.wParam, static_cast<WPARAM>(VK_ESCAPE)) << "the accelerator consumed the key";
}

TEST_F(TwoWindowsTest, AnInactiveFrameDisablesTheView) {
  Display().InjectFocus(win32::user::SurfaceOf(frame.GetHandle()), false);
  PumpPending();
  EXPECT_FALSE(IsWindowEnabled(view.GetHandle()));
  Display().InjectFocus(win32::user::SurfaceOf(frame.GetHandle()), true);
  PumpPending();
  EXPECT_TRUE(IsWindowEnabled(view.GetHandle()));
}

TEST_F(TwoWindowsTest, LeavingTheViewIsReportedOnceUntilThePointerComesBack) {
  Display().InjectPointer(InView(100, 100));
  PumpPending();
  Display().InjectPointer(InView(-50, -50));
  // The leave is found by polling and not at the moment the pointer moves, so the test pumps until
  // it appears.
  ASSERT_TRUE(PumpUntil([&] { return !SeenOf(WM_MOUSELEAVE).empty(); }));
  Sleep(600);  // more polls find the pointer still outside
  PumpPending();
  EXPECT_EQ(SeenOf(WM_MOUSELEAVE).size(), 1u);
  // Coming back inside arms the report again, and the second exit brings the total to two.
  Display().InjectPointer(InView(100, 100));
  Display().InjectPointer(InView(-50, -50));
  EXPECT_TRUE(PumpUntil([&] { return SeenOf(WM_MOUSELEAVE).size() == 2; }));
}

TEST_F(TwoWindowsTest, ThePointerHidesAtRestAndComesBackAfterEightPixels) {
  Display().InjectPointer(InView(100, 100));
  // The hover starts only after the pointer has rested for a while, and the point where it rests,
  // (100, 100), is what later moves are measured from.
  ASSERT_TRUE(PumpUntil([&] { return !SeenOf(WM_MOUSEHOVER).empty(); }));
  PumpPending();
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::None);
  Display().InjectPointer(InView(107, 100));
  PumpPending();
  EXPECT_TRUE(SeenOf(WM_MOUSEUNHOVER).empty()) << "seven pixels keep the hover";
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::None);
  // This step is one pixel from the last position but eight from the resting point. The hover
  // ends, so the distance is counted from where it began and reaching eight is enough.
  Display().InjectPointer(InView(108, 100));
  PumpPending();
  ASSERT_EQ(SeenOf(WM_MOUSEUNHOVER).size(), 1u);
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::Arrow);
}

TEST_F(TwoWindowsTest, ATypedCharacterStartsAHoverThatAMoveEnds) {
  Display().InjectPointer(InView(200, 200));
  PumpPending();
  // Posting the message starts the hover directly, with no rest period. The later move of 30
  // pixels is well past the eight that end it.
  PostMessageA(view.GetHandle(), WM_MOUSEHOVER, 0, 0);
  PumpPending();
  EXPECT_TRUE(view.trackHover.IsHovering());
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::None);
  Display().InjectPointer(InView(230, 200));
  PumpPending();
  EXPECT_FALSE(view.trackHover.IsHovering());
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::Arrow);
}

TEST_F(TwoWindowsTest, ClientSizeIsLimitedByASmallWorkArea) {
  // The work area of 600 by 380 cannot hold the 640 by 480 asked for. The call answers false and
  // leaves the frame filling the work area.
  Display().SetScreen(SIZE{600, 400}, RECT{0, 0, 600, 380});
  EXPECT_FALSE(SetClientSize(frame.GetHandle(), 640, 480));
  RECT rect{};
  GetWindowRect(frame.GetHandle(), &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 380);
  // This puts back the 740 pixel high work area that the centring test calculates with.
  Display().SetScreen(SIZE{1024, 768}, RECT{0, 0, 1024, 740});
}

TEST_F(TwoWindowsTest, CentringUsesTheWorkAreaAndMovesOnlyWhenNeeded) {
  RECT rect{};
  GetWindowRect(frame.GetHandle(), &rect);
  EXPECT_EQ(rect.left, (1024 - 640) / 2);
  // The top is (740 - 480) / 2 = 130; the full screen height of 768 would give 144. The frame is
  // already centred, so the CenterWindow call below has nothing to move and answers false.
  EXPECT_EQ(rect.top, (740 - 480) / 2);
  EXPECT_FALSE(CenterWindow(frame.GetHandle()));
  EXPECT_FALSE(HasMenuItems(frame.GetHandle())) << "the frame's menu is empty";
}

}  // namespace
}  // namespace VRN::testing_support
