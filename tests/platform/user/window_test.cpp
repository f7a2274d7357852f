// Windows: creation, classes, procedures and subclassing, z-order, show states,
// activation and focus, geometry, capture, menus.
#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "recording_window.h"

namespace {

using testing_support::Pump;
using testing_support::RecordingClass;
using testing_support::SurfaceOf;

// GoogleTest builds a new fixture for each test, so each one has its own recorder. Tests script
// replies through SetAnswer, where nullopt leaves a message unanswered, and read the traffic back
// with Messages and Seen. A window from Create() without arguments sits at 100, 50 and measures
// 320 by 240; the coordinates below rely on that.
class WindowTest : public ::testing::Test {
 protected:
  RecordingClass windows;
};

TEST_F(WindowTest, CreationSendsTheCreationMessagesWithTheRecord) {
  HWND window = windows.Create();
  ASSERT_TRUE(IsWindow(window));
  const auto messages = windows.Messages(window);
  // An assertion, as the indexing below needs four entries; messages that follow WM_MOVE do not
  // matter.
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages[0], static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(messages[1], static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(messages[2], static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(messages[3], static_cast<UINT>(WM_MOVE));
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.right - rect.left, 320);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height, unlike
  // the screen coordinates read into the same variable before.
  GetClientRect(window, &rect);
  EXPECT_EQ(rect.right, 320) << "no non-client area";
  EXPECT_EQ(rect.bottom, 240);
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(window, &process), GetCurrentThreadId());
  EXPECT_EQ(process, GetCurrentProcessId());
}

TEST_F(WindowTest, ACreateAnswerOfMinusOneFailsTheCreation) {
  windows.SetAnswer([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // An answer of -1 to WM_CREATE makes the system destroy the half-made window: the caller gets
    // null, yet the procedure still hears one WM_DESTROY.
    if (message == WM_CREATE) return -1;
    return std::nullopt;
  });
  HWND window = windows.Create();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(windows.Seen(WM_DESTROY).size(), 1u);
}

TEST_F(WindowTest, ClassesRegisterOncePerModuleAndStayWhileTheyHaveWindows) {
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "orvane.test.recording", &description))
      << "names compare without regard to case";
  // The description just read back is registered again, so the name and module clash with the
  // class that is already there.
  EXPECT_FALSE(RegisterClassExA(&description));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  HWND window = windows.Create();
  // The window created above must still exist here, since it is what keeps the class from being
  // unregistered.
  EXPECT_FALSE(UnregisterClassA(RecordingClass::kName, GetModuleHandleA(nullptr)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  char name[64];
  // The returned length leaves out the terminator, and the name comes back as registered, not in
  // the lower case used for the lookup above.
  EXPECT_EQ(GetClassNameA(window, name, sizeof name), static_cast<int>(std::strlen(RecordingClass::kName)));
  EXPECT_STREQ(name, RecordingClass::kName);
  EXPECT_TRUE(GetClassInfoExA(nullptr, WC_STATICA, &description)) << "the system's class";
}

LRESULT CALLBACK Doubling(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure has no parameter for its predecessor, so Doubling finds it here; the
// subclassing test fills it from what SetWindowLongPtrA returns.
WNDPROC previousProcedure = nullptr;

LRESULT CALLBACK Doubling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_USER has its result changed; everything else passes through untouched, so the window
  // goes on working while it is subclassed.
  if (message == WM_USER) return 2 * CallWindowProcA(previousProcedure, window, message, wParam, lParam);
  return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}

TEST_F(WindowTest, SubclassingPutsAProcedureInFrontOfTheClassOne) {
  windows.SetAnswer([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) return 21;
    return std::nullopt;
  });
  HWND window = windows.Create();
  previousProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Doubling)));
  // 42 shows that both procedures ran: the class one answers 21 and Doubling returns 2 * 21. A
  // plain 21 would mean that Doubling was bypassed.
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 42);
  SetWindowLongPtrA(window, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1234);
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenAndItsMenu) {
  HWND parent = windows.Create();
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, parent, RECT{0, 0, 50, 50});
  HMENU menu = CreateMenu();
  SetMenu(parent, menu);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_TRUE(IsChild(parent, child));
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child);
  // Only the parent is destroyed by hand. The child goes with it, and so does the menu, because
  // SetMenu tied it to the window.
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsMenu(menu));
  const auto destroyed = windows.Seen(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].window, parent) << "the parent hears first";
  EXPECT_EQ(destroyed[1].window, child);
}

TEST_F(WindowTest, ZOrderWalksFromTheTopAndActivationRaises) {
  HWND first = windows.Create();
  HWND second = windows.Create();
  // SW_SHOW also activates, so the window shown last ends on top and in the foreground.
  ShowWindow(first, SW_SHOW);
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(GetTopWindow(nullptr), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_EQ(GetTopWindow(nullptr), first);
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_EQ(GetFocus(), first) << "activation gives the keyboard focus";
  const auto activations = windows.Seen(WM_ACTIVATE);
  // The showing above recorded activations too, so only the last two entries belong to
  // SetForegroundWindow: the loser hears WA_INACTIVE before the winner hears WA_ACTIVE. The size
  // check keeps size() - 2 from wrapping round.
  ASSERT_GE(activations.size(), 2u);
  EXPECT_EQ(activations[activations.size() - 2].window, second);
  EXPECT_EQ(LOWORD(activations[activations.size() - 2].wParam), WA_INACTIVE);
  EXPECT_EQ(activations.back().window, first);
  EXPECT_EQ(LOWORD(activations.back().wParam), WA_ACTIVE);
}

TEST_F(WindowTest, ShowStatesReachTheDisplayAndTheSizeMessages) {
  HWND window = windows.Create();
  using backend::SurfaceState;
  EXPECT_EQ(SurfaceOf(window)->state, SurfaceState::Hidden);
  // ShowWindow returns whether the window was visible before, not whether it succeeded: false
  // here, true at the SW_HIDE below.
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(SurfaceOf(window)->state, SurfaceState::Shown);
  // Drops the WM_SIZE sent at creation, so that the single one counted below can come only from
  // minimising.
  windows.Clear();
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(SurfaceOf(window)->state, SurfaceState::Minimized);
  ASSERT_EQ(windows.Seen(WM_SIZE).size(), 1u);
  EXPECT_EQ(windows.Seen(WM_SIZE)[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(SurfaceOf(window)->state, SurfaceState::Shown);
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(SurfaceOf(window)->state, SurfaceState::Hidden);
}

TEST_F(WindowTest, MovesAndSizesReachChildrenCoordinatesAndTheDisplay) {
  HWND parent = windows.Create();
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, parent, RECT{10, 20, 60, 70});
  windows.Clear();
  ASSERT_TRUE(MoveWindow(parent, 200, 100, 640, 480, TRUE));
  const auto sizes = windows.Seen(WM_SIZE);
  // One WM_SIZE in all: the child moves with its parent but keeps its size, so it hears none.
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
  EXPECT_EQ(HIWORD(sizes[0].lParam), 480);
  const RECT bounds = SurfaceOf(parent)->bounds;
  EXPECT_EQ(bounds.left, 200);
  EXPECT_EQ(bounds.bottom - bounds.top, 480);
  POINT point{0, 0};
  // The child's corner is its place in the parent plus the parent's new place: 200 + 10 = 210 and
  // 100 + 20 = 120. Going back through the parent takes 200 off again and leaves 10.
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, 210);
  EXPECT_EQ(point.y, 120);
  ScreenToClient(parent, &point);
  EXPECT_EQ(point.x, 10);
  RECT adjusted{0, 0, 640, 480};
  AdjustWindowRectEx(&adjusted, WS_CAPTION | WS_SYSMENU, FALSE, 0);
  EXPECT_EQ(adjusted.right, 640) << "top-level windows have no non-client area";
}

TEST_F(WindowTest, WindowFromPointFindsTheDeepestVisibleEnabledWindow) {
  HWND parent = windows.Create();
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, parent, RECT{10, 10, 60, 60});
  ShowWindow(parent, SW_SHOW);
  // On the screen the child covers 110 to 160 across and 60 to 110 down. The point 120, 70 lies
  // inside it; 200, 150 lies beyond it but still in the parent.
  EXPECT_EQ(WindowFromPoint(POINT{100 + 20, 50 + 20}), child);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 100, 50 + 100}), parent);
  EnableWindow(child, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 20, 50 + 20}), parent) << "a disabled child is passed over";
  // Left of and above the parent, where no window of this test lies.
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
}

TEST_F(WindowTest, CaptureChangesAreAnnouncedToTheLoser) {
  HWND first = windows.Create();
  HWND second = windows.Create();
  EXPECT_EQ(SetCapture(first), nullptr);
  // SetCapture returns the previous holder. The first call had none, so it announced nothing, and
  // the count of one below belongs to this change.
  EXPECT_EQ(SetCapture(second), first);
  ASSERT_EQ(windows.Seen(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(windows.Seen(WM_CAPTURECHANGED)[0].window, first);
  // The message goes to the window that loses the capture, and lParam names the one that gains it.
  EXPECT_EQ(windows.Seen(WM_CAPTURECHANGED)[0].lParam, reinterpret_cast<LPARAM>(second));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(windows.Seen(WM_CAPTURECHANGED).back().window, second);
}

TEST_F(WindowTest, TextReachesTheDisplayTitleAcrossThreads) {
  HWND window = windows.Create();
  std::atomic<bool> done{false};
  // Setting the text from another thread sends a message to the thread that owns the window and
  // blocks until it is handled. This thread therefore has to pump before it joins; joining first
  // would leave each waiting for the other.
  std::thread setter([&] {
    SetWindowTextA(window, "\x83\x65\x83\x58\x83\x67");  // CP932 text
    done = true;
  });
  testing_support::PumpUntil([&] { return done.load(); });
  setter.join();
  char text[32];
  // The A functions count bytes, not characters, and leave out the terminator.
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 6);
  EXPECT_STREQ(text, "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(SurfaceOf(window)->title, "\x83\x65\x83\x58\x83\x67");
}

TEST_F(WindowTest, CloseFromTheDesktopArrivesAsTheCloseCommand) {
  HWND window = windows.Create();
  testing_support::Display().InjectClose(win32::user::SurfaceOf(window));
  // The injected close takes effect only once messages are pumped. SC_CLOSE then leads to WM_CLOSE
  // by default handling, which destroys the window.
  Pump();
  ASSERT_EQ(windows.Seen(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(windows.Seen(WM_SYSCOMMAND)[0].wParam, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_EQ(windows.Seen(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(window)) << "the default close destroys the window";
}

// A signal or the desktop's quit closes what the user sees, as its close button
// would; hidden windows and children are left to their owners' teardown.
TEST_F(WindowTest, TheSessionsEndClosesEveryShownTopLevelWindowOnly) {
  HWND shown = windows.Create(WS_OVERLAPPED | WS_VISIBLE);
  HWND child = windows.Create(WS_CHILD | WS_VISIBLE, shown, RECT{0, 0, 10, 10});
  // Created without WS_VISIBLE and never shown, so the session's end must pass it over.
  HWND hidden = windows.Create();
  testing_support::Display().InjectSessionEnd();
  Pump();
  const auto commands = windows.Seen(WM_SYSCOMMAND);
  // Exactly one command: the child is visible too, but it gets none of its own and goes when its
  // parent is destroyed.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].window, shown);
  EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_FALSE(IsWindow(child)) << "with its parent";
  EXPECT_TRUE(IsWindow(hidden));
  DestroyWindow(hidden);
}

TEST(WorkArea, MetricsComeFromTheDisplay) {
  // The work area starts at 20 rather than 0, so an answer that merely repeated the screen's
  // rectangle would fail.
  testing_support::Display().SetScreen(SIZE{800, 600}, RECT{0, 20, 800, 580});
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.top, 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  // The display is shared beyond this test, so the screen is set back to 1024 by 768 for those
  // that run after it.
  testing_support::Display().SetScreen(SIZE{1024, 768}, RECT{0, 0, 1024, 740});
}

}  // namespace
