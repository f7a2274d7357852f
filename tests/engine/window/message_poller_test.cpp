// The input poller: pending input, peeks and resets, the lowest index of a group,
// clicks, time-outs, and messages passing on to the handlers behind it.
#include "engine/window/user_input_poller.h"

#include <gtest/gtest.h>

#include <string>

#include "two_windows.h"

namespace VRN::testing_support {
namespace {

// Puts a poller among the handlers of the view from the two-window fixture and asks it what input
// it has seen. Keys and clicks are injected into the headless display and pumped on the test's own
// thread, so the poller has handled them before a helper returns. Most checks can therefore wait
// with a time of 0. The poller is detached in the destructor, while the view in the base class
// still exists. The last test needs no window: it hands messages straight to a bare poller and
// looks at the events of its watches.
class PollerTest : public TwoWindowsTest {
 protected:
  PollerTest() { view.AddHandler(&poller); }
  ~PollerTest() override { poller.Detach(); }

  void Key(int key) {
    Display().InjectKey(key, true);
    Display().InjectKey(key, false);
    PumpPending();
  }
  void Click(backend::Button button) {
    Display().InjectButton(button, true, InView(50, 50));
    Display().InjectButton(button, false, InView(50, 50));
    PumpPending();
  }

  CWindowHandlerUserInputPoller poller;
};

// The second argument decides whether the answer is consumed: 0 leaves the Escape pending, 1
// clears it, so the third call gets 0.
TEST_F(PollerTest, PendingInputStaysUntilAWaitResetsIt) {
  Key(VK_ESCAPE);
  EXPECT_EQ(poller.WaitCancel(0, 0), VK_ESCAPE) << "a peek";
  EXPECT_EQ(poller.WaitCancel(0, 1), VK_ESCAPE);
  EXPECT_EQ(poller.WaitCancel(0, 1), 0);
}

// Space arrives first, yet Return answers, so the order of arrival does not decide.
TEST_F(PollerTest, InputsThatArriveTogetherAnswerTheLowestIndexAndResetTogether) {
  Key(VK_SPACE);
  Key(VK_RETURN);
  EXPECT_EQ(poller.WaitConfirm(0, 1), VK_RETURN);
  EXPECT_EQ(poller.WaitConfirm(0, 1), 0) << "both were cleared";
}

TEST_F(PollerTest, ClicksAnswerAsMouseButtons) {
  Click(backend::Button::Right);
  EXPECT_EQ(poller.WaitCancel(0, 1), VK_RBUTTON);
  Click(backend::Button::Left);
  EXPECT_EQ(poller.WaitConfirm(0, 1), VK_LBUTTON);
}


class NavigationTest : public PollerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NavigationTest, EachNavigationKeyAnswersItself) {
  Key(GetParam());
  EXPECT_EQ(poller.WaitNavigation(0, 1), GetParam());
  EXPECT_EQ(poller.WaitCancel(0, 0), 0);
  EXPECT_EQ(poller.WaitConfirm(0, 0), 0);
}

// Test names must be unique and alphanumeric, hence the key code: VK_LEFT (0x25) becomes "Key37".
INSTANTIATE_TEST_SUITE_P(Keys, NavigationTest,
                         ::testing::Values(VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NUMPAD4, VK_NUMPAD6, VK_NUMPAD8,
                                           VK_NUMPAD2, VK_TAB, VK_PRIOR, VK_NEXT, VK_HOME, VK_END),
                         [](const ::testing::TestParamInfo<int>& info) { return "Key" + std::to_string(info.param); });

TEST_F(PollerTest, KeypadZeroCancelsAndOtherKeysAnswerNothing) {
  Key(VK_NUMPAD0);
  Key('A');
  EXPECT_EQ(poller.WaitCancel(0, 1), VK_NUMPAD0);
  EXPECT_EQ(poller.WaitNavigation(0, 1), 0);
}

TEST_F(PollerTest, AWaitWithoutInputTimesOutWithZero) { EXPECT_EQ(poller.WaitNavigation(100, 1), 0); }

TEST_F(PollerTest, AScenarioThreadWakesWhenTheKeyArrives) {
  // Starts at -1, which is neither a key nor the 0 of a time-out.
  std::atomic<int> answer{-1};
  // Passes whichever comes first, the wait or the key, because input stays pending until a wait
  // resets it.
  std::thread scenario([&] { answer = poller.WaitConfirm(INFINITE, 1); });
  Key(VK_RETURN);
  scenario.join();
  EXPECT_EQ(answer, VK_RETURN);
}

TEST_F(PollerTest, WatchedMessagesStillReachTheHandlersBehind) {
  Key(VK_LEFT);
  // SeenOf lists what reached the view's DefaultWindowProc, so one entry shows that the poller did
  // not swallow the key.
  ASSERT_EQ(SeenOf(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(SeenOf(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_LEFT));
}

TEST_F(PollerTest, ResettingTheWatchesForgetsPendingInput) {
  Key(VK_ESCAPE);
  poller.ResetWatches();
  EXPECT_EQ(poller.WaitCancel(0, 1), 0);
  Key(VK_ESCAPE);
  EXPECT_EQ(poller.WaitCancel(0, 1), VK_ESCAPE) << "the new watches work";
}

TEST(MessagePoller, ReleasingWatchesWakesTheirWaitersAndACallbackDecides) {
  CWindowHandlerMessagePoller poller;
  CEventHolder first, second;
  CMessageWatch byCallback;
  byCallback.event = first.Create(TRUE, FALSE);
  byCallback.callback = [](HWND, UINT message, WPARAM, LPARAM) { return message == WM_USER + 5 ? 1 : 0; };
  CMessageWatch byLParam;
  byLParam.event = second.Create(TRUE, FALSE);
  // Only the message and lParam are compared: (WM_USER, 0, 4) leaves the event unset, (WM_USER, 0,
  // 3) sets it.
  byLParam.mask = CMessageWatch::kMessage | CMessageWatch::kLParam;
  byLParam.message = WM_USER;
  byLParam.lParam = 3;
  poller.AddWatch(&byCallback);
  poller.AddWatch(&byLParam);
  poller.HandleMessage(WM_USER + 5, 0, 0);
  poller.HandleMessage(WM_USER, 0, 4);
  EXPECT_EQ(WaitForSingleObject(first.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(second.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  poller.HandleMessage(WM_USER, 0, 3);
  EXPECT_EQ(WaitForSingleObject(second.Get(), 0), WAIT_OBJECT_0);
  // Cleared by hand so that the next signal can come only from ReleaseWatches; no message is
  // handled in between.
  ResetEvent(second.Get());
  poller.RemoveWatch(&byLParam);
  poller.AddWatch(&byLParam);
  poller.ReleaseWatches();
  EXPECT_EQ(WaitForSingleObject(second.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(byLParam.list, nullptr);
}

}  // namespace
}  // namespace VRN::testing_support
