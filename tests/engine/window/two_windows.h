// A frame window and a view window that fills it, with the input handlers the
// program gives them, on the headless display. The hover time is short so that
// tests need not wait 2.5 s.
#pragma once

#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/window/handler_frame.h"
#include "engine/window/handler_hot_key_close.h"
#include "engine/window/handler_mouse_move.h"
#include "engine/window/handler_set_cursor.h"
#include "engine/window/handler_single_click.h"
#include "engine/window/handler_track_mouse_hover.h"
#include "engine/window/handler_track_mouse_leave.h"
#include "engine/window/handler_view.h"
#include "engine/window/placement.h"
#include "engine/window/view.h"
#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"
#include "platform/win32/user/input_state.h"

namespace VRN::testing_support {

// Sets up a real frame and child view for window tests and records what passes through the view.
// The fixture creates, sizes and shows both windows, pumps what that queued, and only then hooks
// onMessage, so the record starts with the test's own input. A test injects input through
// Display(), runs it with PumpPending or PumpUntil, and reads it back with SeenOf. Pumping must
// happen on the thread that created the windows, since a thread's queue holds only messages for
// its own windows.
class TestFrame : public CWindow {
 public:
  int KeepRunning() override { return 0; }
  DWORD GetStyle() override { return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; }
  HBRUSH GetBackgroundBrush() override { return nullptr; }

  CWindowHandlerHotKeyClose hotKeyClose{this};
  CWindowHandlerFrame frameHandler{this};
};

class ShortHover : public CWindowHandlerTrackMouseHover {
 public:
  using CWindowHandlerTrackMouseHover::CWindowHandlerTrackMouseHover;
  UINT GetHoverTime() override { return 40; }
  int GetHoverWidth() override { return 8; }
  int GetHoverHeight() override { return 8; }
};

// Records the messages that reach the end of the view's chain.
class TestView : public CView {
 public:
  DWORD GetStyle() override { return WS_CHILD; }
  HBRUSH GetBackgroundBrush() override { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }
  // A null handle hides the pointer while it rests; PassOn then sends the hover further along the
  // chain, where it would otherwise stop.
  LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam) override {
    setCursor.SetCursorHandle(nullptr);
    return PassOn(WM_MOUSEHOVER, wParam, lParam);
  }
  LRESULT OnMouseUnhover(WPARAM wParam, LPARAM lParam) override {
    setCursor.SetCursorHandle(LoadCursorA(nullptr, IDC_ARROW));
    return PassOn(WM_MOUSEUNHOVER, wParam, lParam);
  }
  // The check for an empty onMessage matters because messages arrive during creation, before the
  // fixture sets it. The base class still handles each message after it is recorded.
  LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (onMessage) onMessage(message, wParam, lParam);
    return CView::DefaultWindowProc(message, wParam, lParam);
  }

  std::function<void(UINT, WPARAM, LPARAM)> onMessage;
  CWindowHandlerView viewHandler{this};
  CWindowHandlerSingleClick singleClick{this};
  CWindowHandlerTrackMouseLeave trackLeave{this};
  CWindowHandlerSetCursor setCursor{this};
  CWindowHandlerMouseMove mouseMove{this};
  ShortHover trackHover{this};
};

inline backend::headless::HeadlessBackend& Display() { return backend::headless::Instance(); }

// One turn of the program's message loop over everything pending.
inline void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message that PreTranslate claims is neither translated nor dispatched.
    if (CWindowHandler::PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps before each test of the condition, so input already queued counts even with a time of 0.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 5000) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpPending();
    if (done()) return true;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(1);
  }
}

class TwoWindowsTest : public ::testing::Test {
 protected:
  TwoWindowsTest() {
    menu = CreateMenu();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(frame.Create(nullptr, nullptr, nullptr, menu));
    EXPECT_TRUE(view.Create(nullptr, nullptr, frame.GetHandle()));
    SetClientSize(frame.GetHandle(), 640, 480);
    CenterWindow(frame.GetHandle());
    ShowWindow(view.GetHandle(), SW_SHOW);
    ShowWindow(frame.GetHandle(), SW_SHOW);
    PumpPending();
    view.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
      seen.push_back({message, wParam, lParam});
    };
  }
  // Keys a test left down must not still be held when the next one starts.
  ~TwoWindowsTest() override { win32::input::ReleaseAllKeys(); }

  // Screen coordinates of a point of the view's client area.
  POINT InView(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(view.GetHandle(), &point);
    return point;
  }
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Returns copies in order of arrival, so later pumping does not change a result already taken.
  std::vector<Message> SeenOf(UINT message) const {
    std::vector<Message> matching;
    for (const Message& m : seen)
      if (m.message == message) matching.push_back(m);
    return matching;
  }

  HMENU menu = nullptr;
  TestFrame frame;
  TestView view;
  std::vector<Message> seen;
};

}  // namespace VRN::testing_support
