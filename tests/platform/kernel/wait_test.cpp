// Events, waits, thread handles and critical sections.
#include <process.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/kernel/clock.h"

namespace {

// Checks waits, thread control, a critical section and the tick counter, mostly through return
// values and the last error. Waits with a zero timeout serve as probes that never block, but a
// successful probe of an auto-reset event also uses up its signal, so the order of waits within a
// test matters. Events and thread handles sit in a unique_ptr with this deleter, which closes them
// when the test ends and is not called for a null handle. The critical section is set up and
// deleted by hand.
struct HandleCloser {
  void operator()(void* handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle MakeEvent(bool manualReset, bool initialState) {
  return Handle(CreateEventA(nullptr, manualReset, initialState, nullptr));
}

TEST(Events, ManualResetStaysSignalledAutoResetReleasesOneWait) {
  Handle manual = MakeEvent(true, false);
  Handle automatic = MakeEvent(false, true);
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_TIMEOUT);
  ASSERT_TRUE(SetEvent(manual.get()));
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);
  ASSERT_TRUE(ResetEvent(manual.get()));
  EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_TIMEOUT);

  // The event was created signalled. This wait succeeds and resets it, so the next one times out
  // without any ResetEvent.
  EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_TIMEOUT);
}

TEST(Events, WaitAnyAnswersTheLowestSignalledIndex) {
  Handle a = MakeEvent(true, false), b = MakeEvent(true, true), c = MakeEvent(true, true);
  const HANDLE all[] = {a.get(), b.get(), c.get()};
  // Index 0 is not signalled while 1 and 2 are, so wait-any answers 1.
  EXPECT_EQ(WaitForMultipleObjects(3, all, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 0), WAIT_TIMEOUT);
  // The events are manual-reset, so the wait-any above consumed nothing and setting the first one
  // is enough to complete the wait-all.
  SetEvent(a.get());
  EXPECT_EQ(WaitForMultipleObjects(3, all, TRUE, 0), WAIT_OBJECT_0);
}

TEST(Events, WaitAllTakesAutoResetEventsOnlyWhenAllAreSignalled) {
  Handle a = MakeEvent(false, true), b = MakeEvent(false, false);
  const HANDLE both[] = {a.get(), b.get()};
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a.get(), 0), WAIT_OBJECT_0) << "a failed wait-all must not consume";
  // The single wait just above took the first event's signal, so both have to be set before the
  // wait-all can succeed.
  SetEvent(a.get());
  SetEvent(b.get());
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
  // The successful wait-all reset both events together, which leaves nothing for a wait-any.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
}

TEST(Events, WaitWakesWhenAnotherThreadSignals) {
  Handle event = MakeEvent(false, false);
  std::thread setter([&] {
    // The delay makes it likely that the main thread is already blocked. If the signal did come
    // first, the event would stay set and the wait would still succeed.
    Sleep(20);
    SetEvent(event.get());
  });
  EXPECT_EQ(WaitForSingleObject(event.get(), INFINITE), WAIT_OBJECT_0);
  setter.join();
}

TEST(Events, TimedWaitTimesOutAfterAtLeastItsTime) {
  Handle event = MakeEvent(true, false);
  const DWORD start = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(event.get(), 30), WAIT_TIMEOUT);
  // Unsigned subtraction gives the right span even if the counter wraps in between. One
  // millisecond of slack allows for the counter's rounding.
  EXPECT_GE(GetTickCount() - start, 29u);
}

TEST(Waits, BadArgumentsFailWithTheirErrors) {
  Handle event = MakeEvent(true, true);
  const HANDLE twice[] = {event.get(), event.get()};
  const HANDLE bogus[] = {reinterpret_cast<HANDLE>(0x7777)};
  struct Case {
    DWORD count;
    const HANDLE* handles;
    BOOL all;
    DWORD error;
  } cases[] = {
      {0, twice, FALSE, ERROR_INVALID_PARAMETER},
      {MAXIMUM_WAIT_OBJECTS + 1, twice, FALSE, ERROR_INVALID_PARAMETER},
      {2, twice, TRUE, ERROR_INVALID_PARAMETER},
      {1, bogus, FALSE, ERROR_INVALID_HANDLE},
  };
  // The count is 65 in one row although the array holds two handles, so a bad count has to be
  // refused before the handles are read.
  for (const Case& c : cases) {
    // Clears the error left by the previous row, which could otherwise pass for this one's.
    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.all, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0) << "duplicates are fine for wait-any";
  EXPECT_FALSE(CloseHandle(bogus[0]));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

unsigned __stdcall ReturnArgument(void* argument) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(argument));
}

TEST(Threads, HandleIsSignalledWithTheExitCodeWhenTheRoutineReturns) {
  unsigned id = 0;
  // _beginthreadex returns 0 on failure, which becomes a null handle and is caught by the
  // assertion. The handle it returns on success belongs to the caller, unlike that of
  // _beginthread.
  Handle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ReturnArgument, reinterpret_cast<void*>(42), 0, &id)));
  ASSERT_TRUE(thread);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(thread.get()), id);
  EXPECT_EQ(WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  ASSERT_TRUE(GetExitCodeThread(thread.get(), &exitCode));
  EXPECT_EQ(exitCode, 42u);
}

TEST(Threads, SuspendedThreadRunsOnlyAfterResumeAndReportsStillActive) {
  std::atomic<bool> ran{false};
  auto routine = [](void* flag) -> unsigned {
    static_cast<std::atomic<bool>*>(flag)->store(true);
    return 7;
  };
  Handle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, routine, &ran, CREATE_SUSPENDED, nullptr)));
  ASSERT_TRUE(thread);
  // The thread was created suspended, so this wait must run its full 30 ms. It gives a wrongly
  // started thread time to set the flag.
  EXPECT_EQ(WaitForSingleObject(thread.get(), 30), WAIT_TIMEOUT);
  EXPECT_FALSE(ran);
  DWORD exitCode = 0;
  GetExitCodeThread(thread.get(), &exitCode);
  EXPECT_EQ(exitCode, static_cast<DWORD>(STILL_ACTIVE));
  // ResumeThread answers the suspend count from before the call: 1 here, which drops to 0 and lets
  // the thread run.
  EXPECT_EQ(ResumeThread(thread.get()), 1u);
  EXPECT_EQ(WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ResumeThread(thread.get()), 0u) << "a running thread has no suspend count";
}

TEST(Threads, ThreadIdsAreDistinctPerThreadAndStable) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD other = 0;
  // The join comes before the read, so the other thread's write to the variable is complete and
  // visible.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
}

TEST(CriticalSections, AreReentrantAndExcludeOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EnterCriticalSection(&section);
  // Starts as true so that the false expected below can only come from the failed attempt.
  bool otherGotIt = true;
  // The attempt needs another thread, since the owner would simply enter a third time.
  std::thread([&] { otherGotIt = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(otherGotIt);
  // Each enter needs its own leave; after only one, the section would still be owned.
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  std::thread([&] {
    otherGotIt = TryEnterCriticalSection(&section);
    // Only the owning thread may leave the section, so the helper gives it back before it ends.
    if (otherGotIt) LeaveCriticalSection(&section);
  }).join();
  EXPECT_TRUE(otherGotIt);
  DeleteCriticalSection(&section);
}

TEST(TickCount, CountsMillisecondsAndWrapsAt32Bits) {
  const DWORD before = GetTickCount();
  Sleep(20);
  const DWORD after = GetTickCount();
  EXPECT_GE(after - before, 19u);
  EXPECT_LT(after - before, 5000u);

  // The arithmetic is modulo 2^32: with a count of 1000, the offset is 4294966246 and their sum
  // 4294967246, which is 50 short of the wrap.
  win32::SetTickCountOffset(0u - GetTickCount() - 50);  // 50 ms before the wrap
  const DWORD nearWrap = GetTickCount();
  Sleep(100);
  const DWORD wrapped = GetTickCount();
  // Put back before the checks, so later tests in this process do not see a shifted clock.
  win32::SetTickCountOffset(0);
  EXPECT_GT(nearWrap, 0xFFFF0000u);
  EXPECT_LT(wrapped, 0x10000u);
  // With readings of 4294967246 and then 50, the difference modulo 2^32 is 100.
  EXPECT_GE(static_cast<DWORD>(wrapped - nearWrap), 99u);
}

}  // namespace
