// The worker thread with its stop request.
#include "engine/threads/thread.h"

#include <atomic>

#include <gtest/gtest.h>

namespace VRN {
namespace {

// Runs until asked to stop, counting its runs.
class StoppableThread : public CThreadContext {
 public:
  int Run() override {
    ++runs;
    // IsStopSignalled(INFINITE) blocks until the stop request is set, so the loop body has nothing
    // to do. The 11 returned afterwards becomes the exit code that the last test reads.
    while (!IsStopSignalled(INFINITE)) {
    }
    return 11;
  }
  using CThread::GetHandle;
  std::atomic<int> runs{0};
};

TEST(ThreadContext, StopOnANeverStartedObjectAnswersFalseAndChangesNothing) {
  StoppableThread thread;
  EXPECT_FALSE(thread.StopThread());
  EXPECT_EQ(thread.GetHandle(), nullptr);
  EXPECT_FALSE(thread.IsStopSignalled(0));
}

TEST(ThreadContext, StopResumesAThreadCreatedSuspendedSoItCanEnd) {
  StoppableThread thread;
  ASSERT_TRUE(thread.StartThread(0, CREATE_SUSPENDED, nullptr));
  // A thread created suspended has not entered Run, so the count is 0 here. The 1 after StopThread
  // shows that the thread was resumed rather than discarded.
  EXPECT_EQ(thread.runs, 0);
  EXPECT_TRUE(thread.StopThread());
  EXPECT_EQ(thread.runs, 1);
  EXPECT_EQ(thread.GetHandle(), nullptr);
  EXPECT_TRUE(thread.IsStopSignalled(0)) << "the stop request stays until the next start";
}

TEST(ThreadContext, StartingAgainJoinsThePreviousThreadAndResetsTheStopRequest) {
  StoppableThread thread;
  ASSERT_TRUE(thread.StartThread(0, CREATE_SUSPENDED, nullptr));
  const HANDLE first = thread.GetHandle();
  ASSERT_TRUE(thread.StartThread(0, 0, nullptr));
  EXPECT_NE(thread.GetHandle(), first);
  EXPECT_FALSE(thread.IsStopSignalled(0));
  EXPECT_TRUE(thread.SignalStop());
  // SignalStop only asks. Without this wait the count could still lack the second run, and
  // GetExitCodeThread could report a thread that is still active.
  EXPECT_EQ(WaitForSingleObject(thread.GetHandle(), INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(thread.runs, 2) << "the suspended thread was resumed, saw the stop and ended";
  DWORD exitCode = 0;
  GetExitCodeThread(thread.GetHandle(), &exitCode);
  EXPECT_EQ(exitCode, 11u);
}

}  // namespace
}  // namespace VRN
