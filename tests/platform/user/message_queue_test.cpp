// Message queues: posts, sends across threads, quit, and the messages made when
// the queue is otherwise empty (paint, timers).
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "recording_window.h"

namespace {

using testing_support::Pump;
using testing_support::PumpUntil;
using testing_support::RecordingClass;

// Numbers above WM_USER are private to a window class, so the system sends none of its own that
// would upset the counts.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

class MessageQueueTest : public ::testing::Test {
 protected:
  RecordingClass windows;
  // Declared after `windows`, whose constructor registers the class. The window belongs to the
  // thread running the test, so sends from other threads wait until that thread takes messages.
  HWND window = windows.Create();
};

TEST_F(MessageQueueTest, CrossThreadSendRunsOnTheWindowThreadAndReturnsItsResult) {
  windows.SetAnswer([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == kPing) return static_cast<LRESULT>(wParam * 2);
    return std::nullopt;
  });
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  std::thread sender([&] {
    result = SendMessageA(window, kPing, 21, 0);
    done = true;
  });
  // The sender is blocked until this thread serves its message, so pumping has to come before the
  // join; joining first would leave both waiting.
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  sender.join();
  EXPECT_EQ(result, 42);
  const auto pings = windows.Seen(kPing);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(pings[0].thread, GetCurrentThreadId());
}

TEST_F(MessageQueueTest, ASenderRunsSendsAimedAtItselfWhileItWaits) {
  // The window thread answers a scenario's send by sending to the scenario's own
  // window, which its thread serves while it is blocked: nothing deadlocks.
  RecordingClass* recorder = &windows;
  std::atomic<HWND> workerWindow{nullptr};
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  // The ping runs on the test's thread and sends a pong to the worker, which is itself waiting in
  // SendMessageA. The pong's 10 comes back, 1 is added, and the worker receives 11.
  windows.SetAnswer([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == kPing) return SendMessageA(workerWindow.load(), kPong, 0, 0) + 1;
    if (message == kPong) return 10;
    return std::nullopt;
  });
  std::thread worker([&] {
    // Created on the worker so that the worker's thread owns the window and has to run the pong.
    workerWindow = recorder->Create();
    result = SendMessageA(window, kPing, 0, 0);
    DestroyWindow(workerWindow);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(result, 11);
  const auto pongs = windows.Seen(kPong);
  ASSERT_EQ(pongs.size(), 1u);
  EXPECT_NE(pongs[0].thread, GetCurrentThreadId());
}

TEST_F(MessageQueueTest, SendsToAThreadThatEndsAreAnsweredZero) {
  std::atomic<HWND> workerWindow{nullptr};
  std::atomic<bool> leave{false};
  RecordingClass* recorder = &windows;
  std::thread worker([&] {
    workerWindow = recorder->Create();
    while (!leave) Sleep(1);  // never pumps
  });
  while (!workerWindow) Sleep(1);
  // The delay gives the send below time to be waiting before the worker ends, so what is tried is
  // a send cut off midway.
  std::thread releaser([&] {
    Sleep(50);
    leave = true;
  });
  EXPECT_EQ(SendMessageA(workerWindow, kPing, 0, 0), 0);
  worker.join();
  releaser.join();
  EXPECT_FALSE(IsWindow(workerWindow));
}

TEST_F(MessageQueueTest, PostsToGoneWindowsAndEndedThreadsAreDropped) {
  DWORD ended = 0;
  std::thread([&] {
    ended = GetCurrentThreadId();
    MSG msg;
    // Without a queue the post could fail because the thread never had one; this way the failure
    // comes from the thread having ended.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // gives the thread a queue
  }).join();
  EXPECT_FALSE(PostThreadMessageA(ended, kPing, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));

  PostMessageA(window, kPing, 0, 0);
  DestroyWindow(window);
  EXPECT_FALSE(PostMessageA(window, kPing, 0, 0));
  EXPECT_EQ(SendMessageA(window, kPing, 0, 0), 0);
  Pump();
  EXPECT_TRUE(windows.Seen(kPing).empty()) << "a posted message dies with its window";
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesWithItsCode) {
  // Quit is asked for first but must arrive last: it is held back until the posted messages are
  // taken. GetMessageA then returns FALSE, with the code 7 in wParam.
  PostQuitMessage(7);
  PostMessageA(window, kPing, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kPing);
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueueTest, PaintComesWhenNothingIsPostedAndEndsOnceValidated) {
  ShowWindow(window, SW_SHOW);
  // Showing the window brings messages of its own, paint among them. They are drained so that the
  // invalidation below is the one reason left to paint.
  Pump();
  windows.Clear();
  RECT area{10, 10, 20, 20};
  InvalidateRect(window, &area, FALSE);
  // Posted after the invalidation yet expected before WM_PAINT, which is made only when no posted
  // message waits.
  PostMessageA(window, kPing, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPing);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
  RECT update{};
  // Taking WM_PAINT from the queue does not validate anything; the area stays until the message is
  // dispatched.
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &area));
  DispatchMessageA(&msg);  // the default procedure paints and validates
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, UpdateWindowPaintsAtOnceAndOnlyWhenNeeded) {
  ShowWindow(window, SW_SHOW);
  Pump();
  windows.Clear();
  UpdateWindow(window);
  EXPECT_TRUE(windows.Seen(WM_PAINT).empty());
  InvalidateRect(window, nullptr, FALSE);
  // No pump follows: UpdateWindow calls the procedure directly, so the paint is already recorded
  // when it returns.
  UpdateWindow(window);
  EXPECT_EQ(windows.Seen(WM_PAINT).size(), 1u);
}

TEST_F(MessageQueueTest, TimersFireUntilKilledAndWaitWithoutPolling) {
  const UINT_PTR id = 0x51;
  ASSERT_EQ(SetTimer(window, id, 20, nullptr), id);
  MSG msg;
  const DWORD start = GetTickCount();
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));  // blocks until the timer is due
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, id);
  // The period is 20 ms; the bound of 15 leaves room for the coarse steps of the tick count.
  EXPECT_GE(GetTickCount() - start, 15u);
  EXPECT_TRUE(KillTimer(window, id));
  EXPECT_FALSE(KillTimer(window, id));
  // Two periods pass, so a timer that survived KillTimer would have a message ready.
  Sleep(40);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(MessageQueueTest, APostFromAnotherThreadWakesAWaitingGetMessage) {
  std::thread poster([&] {
    // The pause lets the test's thread get into GetMessageA first, so the post has to wake it.
    Sleep(30);
    PostMessageA(window, kPing, 5, 6);
  });
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  poster.join();
  EXPECT_EQ(msg.message, kPing);
  EXPECT_EQ(msg.hwnd, window);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_EQ(msg.lParam, 6);
}

TEST_F(MessageQueueTest, PeekWithoutRemovalLeavesTheMessageAndFiltersByRange) {
  PostMessageA(window, kPing, 0, 0);
  PostMessageA(window, kPong, 0, 0);
  MSG msg;
  // The filter passes over the ping that is ahead in the queue, and the pong it finds stays there:
  // the two removals below still give ping, then pong.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, kPong, kPong, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kPong);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPing);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kPong);
}

}  // namespace
