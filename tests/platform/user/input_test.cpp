// Input from the display: keys to the focus window, pointer messages to the
// window under the pointer or the capture, key state in queue order, keyboard
// translation, accelerators and the pointer's shape.
#include <gtest/gtest.h>

#include "platform/win32/user/input_state.h"
#include "recording_window.h"

namespace {

using backend::Button;
using testing_support::Display;
using testing_support::Pump;
using testing_support::RecordingClass;

// Injects keys, buttons, pointer moves and focus changes into the test display, drains the queue
// with Pump and then checks which messages the recording windows received. Queued input reaches
// the windows and the thread's key state only when it is taken, so most checks must follow a Pump;
// physical key state and focus changes are checked without one. The fixture shows a frame with a
// child inside it and clears the messages this caused. Its destructor releases the keys so that
// one test's held keys do not leak into the next. The accelerator cases reuse the fixture but run
// their own message loop.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    ShowWindow(frame, SW_SHOW);
    Pump();
    windows.Clear();
  }
  ~InputTest() override { win32::input::ReleaseAllKeys(); }

  // The order of these members matters: the two window initializers call this object, and the
  // child needs the frame as its parent.
  RecordingClass windows;
  HWND frame = windows.Create();  // client at (100, 50), 320 × 240
  // Its client area starts at (120, 60) on the screen and is 100 pixels wide and high.
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, frame, RECT{20, 10, 120, 110});
};

TEST_F(InputTest, KeysGoToTheFocusWindowAndTranslateIntoCharacters) {
  SetFocus(child);
  Display().InjectKey(VK_SHIFT, true);
  Display().InjectKey('A', true);
  Display().InjectKey('A', false);
  Display().InjectKey(VK_SHIFT, false);
  Pump();
  const auto downs = windows.Seen(WM_KEYDOWN);
  // Shift counts as the first key down and A as the second. Shift yields no character, so only one
  // WM_CHAR is expected below.
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1].window, child);
  EXPECT_EQ(downs[1].wParam, static_cast<WPARAM>('A'));
  const auto chars = windows.Seen(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('A')) << "Shift makes a capital";
  EXPECT_EQ(windows.Seen(WM_KEYUP).size(), 2u);
}

TEST_F(InputTest, KeyStateFollowsTheMessagesAsTheyAreTaken) {
  Display().InjectKey(VK_CONTROL, true);
  EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000) << "the physical state at once";
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000) << "the thread's state when the message is taken";
  Pump();
  EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
  Display().InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
}

TEST_F(InputTest, AltMakesSystemKeys) {
  Display().InjectKey(VK_MENU, true);
  Display().InjectKey(VK_RETURN, true);
  Display().InjectKey(VK_RETURN, false);
  Display().InjectKey(VK_MENU, false);
  Pump();
  const auto systemDowns = windows.Seen(WM_SYSKEYDOWN);
  // The Alt key itself is the first system key down, Return the second.
  ASSERT_EQ(systemDowns.size(), 2u);
  EXPECT_EQ(systemDowns[1].wParam, static_cast<WPARAM>(VK_RETURN));
  // Bit 29 is the context code, set while Alt is held.
  EXPECT_TRUE(systemDowns[1].lParam & (1 << 29));
  EXPECT_TRUE(windows.Seen(WM_KEYDOWN).empty());
}

TEST_F(InputTest, PointerMessagesGoToTheWindowUnderThePointerInClientCoordinates) {
  Display().InjectPointer(POINT{100 + 30, 50 + 25});
  Display().InjectButton(Button::Left, true, POINT{100 + 30, 50 + 25});
  // This is (200, 200) in the frame's client area, beyond the child's edges at 120 and 110.
  // Nothing captured the pointer on the press, so the release goes to the frame.
  Display().InjectButton(Button::Left, false, POINT{100 + 200, 50 + 200});
  Pump();
  const auto moves = windows.Seen(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, child);
  // Screen (130, 75) less the frame's origin (100, 50) and the child's offset (20, 10) gives (10,
  // 15).
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(10, 15));
  const auto downs = windows.Seen(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // Masked, because wParam may carry flags for other buttons and keys as well.
  EXPECT_EQ(downs[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
  const auto ups = windows.Seen(WM_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].window, frame) << "released over the frame, outside the child";
  ASSERT_FALSE(windows.Seen(WM_SETCURSOR).empty()) << "the shape is asked for first";
  EXPECT_EQ(windows.Seen(WM_SETCURSOR)[0].window, child);
}

TEST_F(InputTest, TheCaptureReceivesPointerMessagesOutsideIt) {
  SetCapture(child);
  Display().InjectButton(Button::Right, false, POINT{100 + 200, 50 + 200});
  Pump();
  const auto ups = windows.Seen(WM_RBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].window, child);
  // Coordinates stay relative to the capturing child even outside it: (200, 200) less (20, 10).
  EXPECT_EQ(ups[0].lParam, MAKELPARAM(180, 190));
  ReleaseCapture();
}

TEST_F(InputTest, PointerMovesNotYetTakenAreMerged) {
  // All five moves are injected before the first Pump, so only the last position, 150 + 4, is left
  // to take. The point lies over the frame, outside the child.
  for (int x = 0; x < 5; ++x) Display().InjectPointer(POINT{100 + 150 + x, 50 + 150});
  Pump();
  const auto moves = windows.Seen(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(LOWORD(moves[0].lParam), 154);
}

TEST_F(InputTest, LosingTheFocusDeactivatesAndReleasesTheKeys) {
  Display().InjectKey(VK_SHIFT, true);
  Pump();
  Display().InjectFocus(win32::user::SurfaceOf(frame), false);
  // No Pump comes before these checks: the change of focus takes effect during the injection
  // itself.
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  Display().InjectFocus(win32::user::SurfaceOf(frame), true);
  EXPECT_EQ(GetForegroundWindow(), frame);
}

struct AcceleratorCase {
  const char* name;
  std::vector<int> held;
  int key;
  bool translated;
};

// Adds the parameter interface alone, since InputTest already derives from Test and TestWithParam
// would bring in a second copy of that base.
class AcceleratorTest : public InputTest, public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(AcceleratorTest, TranslatesOnlyWithExactlyTheListedModifiers) {
  // The entry lists Shift and not Control, so Shift must be down and Control must be up for a
  // match.
  ACCEL entry{FVIRTKEY | FNOINVERT | FSHIFT, VK_ESCAPE, SC_CLOSE};
  HACCEL table = CreateAcceleratorTableA(&entry, 1);
  for (int key : GetParam().held) Display().InjectKey(key, true);
  Display().InjectKey(GetParam().key, true);
  MSG msg;
  int translated = 0;
  // Takes the messages by hand instead of calling Pump, because each key message has to be offered
  // to the table. The WM_COMMAND is sent straight to the window, so it is recorded without a
  // dispatch.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Skips the key-down messages of the held modifiers, whose result would not be the one under
    // test.
    if (msg.message == WM_KEYDOWN && msg.wParam == static_cast<WPARAM>(GetParam().key))
      translated = TranslateAcceleratorA(frame, table, &msg);
  }
  EXPECT_EQ(translated != 0, GetParam().translated);
  const auto commands = windows.Seen(WM_COMMAND);
  EXPECT_EQ(commands.size(), GetParam().translated ? 1u : 0u);
  if (!commands.empty()) {
    // The high word is 1 for a command that came from an accelerator and 0 for one from a menu.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(SC_CLOSE, 1));
  }
  DestroyAcceleratorTable(table);
}

INSTANTIATE_TEST_SUITE_P(
    ShiftEscape, AcceleratorTest,
    ::testing::Values(AcceleratorCase{"ShiftEscape", {VK_SHIFT}, VK_ESCAPE, true},
                      AcceleratorCase{"EscapeAlone", {}, VK_ESCAPE, false},
                      AcceleratorCase{"ShiftCtrlEscape", {VK_SHIFT, VK_CONTROL}, VK_ESCAPE, false},
                      AcceleratorCase{"ShiftEnter", {VK_SHIFT}, VK_RETURN, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cursor, ANullCursorOrANegativeShowCountHidesThePointer) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW)) << "one object per system cursor";
  SetCursor(arrow);
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::Arrow);
  // SetCursor answers the cursor it replaces, so the arrow comes back here.
  EXPECT_EQ(SetCursor(nullptr), arrow);
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::None);
  SetCursor(arrow);
  // The show count goes from 0 to -1, and the pointer is visible only at 0 or above. The chosen
  // cursor is kept meanwhile: raising the count again brings back the arrow without another
  // SetCursor.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::None);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(Display().Cursor(), backend::CursorShape::Arrow);
}

}  // namespace
