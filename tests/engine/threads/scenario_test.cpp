// The scenario protocol: starts, waits, aborts over the tree, exits, stops and views.
#include "engine/threads/scenario.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/window/view.h"
#include "platform/win32/user/input_state.h"

namespace VRN {
namespace {

// Records what runs; steps are given as functions.
class Recorder {
 public:
  // Locked because scenarios with a thread of their own add entries while the test may be reading
  // them.
  void Add(const std::string& entry) {
    std::lock_guard guard(lock_);
    entries_.push_back(entry);
  }
  // Returns a copy made under the lock, so the caller can compare it while other entries arrive.
  std::vector<std::string> Entries() {
    std::lock_guard guard(lock_);
    return entries_;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> entries_;
};

// Lets a test supply the steps of a scenario as functions. Each step is recorded before its
// function is called, so an entry appears even when the function throws or exits. The recorder is
// held by reference and must outlive the scenario.
class ScriptedScenario : public CScenario {
 public:
  ScriptedScenario(Recorder& recorder, CScenario* parent = nullptr) : CScenario(parent), recorder_(recorder) {}
  ~ScriptedScenario() override { Stop(); }  // before this class's members go

  std::function<void(ScriptedScenario&)> setUp;
  std::function<int(ScriptedScenario&)> body;

  void SetUp() override {
    recorder_.Add("setup");
    if (setUp) setUp(*this);
  }
  int Body() override {
    recorder_.Add("body");
    // Without a function the body of the base class runs, which the stop tests below rely on.
    return body ? body(*this) : CScenario::Body();
  }
  void Finish() override { recorder_.Add("finish"); }

 private:
  Recorder& recorder_;
};

using Steps = std::vector<std::string>;

TEST(ScenarioStart, SynchronousRunsTheThreeStepsOnTheCallingThread) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  DWORD bodyThread = 0;
  scenario.body = [&](ScriptedScenario& s) {
    bodyThread = GetCurrentThreadId();
    EXPECT_TRUE(s.IsRunning());
    return 17;
  };
  // Start returns 0 and not the 17 of the body, which is kept apart and read with GetBodyResult.
  // The second argument chooses a thread of its own.
  EXPECT_EQ(scenario.Start(5, false, false), 0);
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "body", "finish"}));
  EXPECT_EQ(bodyThread, GetCurrentThreadId());
  EXPECT_EQ(scenario.GetBodyResult(), 17);
  EXPECT_EQ(scenario.GetStartParam(), 5u);
  EXPECT_FALSE(scenario.IsRunning());
}

TEST(ScenarioStart, AsynchronousReturnsOnlyAfterSetUpAndRunsTheBodyOnItsThread) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  std::atomic<bool> setUpDone{false};
  std::atomic<DWORD> bodyThread{0};
  // A manual-reset event that starts unsignalled. It holds the body until the test has looked at
  // the state after Start.
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  scenario.setUp = [&](ScriptedScenario&) {
    // The pause gives a Start that did not wait for this step time to return early, and the check
    // of setUpDone would then fail.
    Sleep(30);
    setUpDone = true;
  };
  scenario.body = [&](ScriptedScenario&) {
    bodyThread = GetCurrentThreadId();
    WaitForSingleObject(release, INFINITE);
    return 3;
  };
  scenario.Start(0, true, false);
  EXPECT_TRUE(setUpDone);
  while (!scenario.IsRunning() && bodyThread == 0) Sleep(1);
  SetEvent(release);
  // Waiting for the thread to end comes before reading the result and the entries, since the last
  // step runs there too.
  WaitForSingleObject(scenario.GetHandle(), INFINITE);
  EXPECT_NE(bodyThread.load(), GetCurrentThreadId());
  EXPECT_EQ(scenario.GetBodyResult(), 3);
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "body", "finish"}));
  CloseHandle(release);
}

TEST(ScenarioStart, AbortDuringSetUpSkipsTheBodyButNotFinish) {
  for (bool asynchronous : {false, true}) {
    Recorder recorder;
    ScriptedScenario scenario(recorder);
    scenario.setUp = [](ScriptedScenario& s) { s.Abort(); };
    scenario.Start(0, asynchronous, false);
    // The asynchronous run still has its last step to do when Start returns, so the thread must
    // end before the entries are compared.
    if (asynchronous) WaitForSingleObject(scenario.GetHandle(), INFINITE);
    EXPECT_EQ(recorder.Entries(), (Steps{"setup", "finish"})) << asynchronous;
    EXPECT_FALSE(scenario.IsRunning());
  }
}

TEST(ScenarioStart, ExitFromSetUpEndsOnlyThatStepAndSkipsTheBody) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  // Exit leaves the step and, unlike Abort in the test above, is given a result value.
  scenario.setUp = [](ScriptedScenario& s) { s.Exit(1); };
  scenario.Start(0, false, false);
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "finish"}));
}

TEST(ScenarioStart, ForeignExceptionPassesThroughAfterFinish) {
  for (const bool fromSetUp : {true, false}) {
    SCOPED_TRACE(fromSetUp ? "from SetUp" : "from Body");
    Recorder recorder;
    ScriptedScenario scenario(recorder);
    // The int return type lets one lambda serve both members: a function object without a result
    // ignores the value, and the throw means none is ever returned.
    const auto fail = [](ScriptedScenario&) -> int { throw std::runtime_error("out"); };
    if (fromSetUp)
      scenario.setUp = fail;
    else
      scenario.body = fail;
    // The start is synchronous, so the exception reaches the caller of Start. The last step is
    // still recorded, and the scenario counts as neither running nor active.
    EXPECT_THROW(scenario.Start(0, false, false), std::runtime_error);
    EXPECT_EQ(recorder.Entries(), fromSetUp ? (Steps{"setup", "finish"}) : (Steps{"setup", "body", "finish"}));
    EXPECT_FALSE(scenario.IsRunning());
    EXPECT_FALSE(scenario.IsActive());
  }
}

TEST(ScenarioStart, StartingARunningScenarioStopsAndJoinsItsThreadFirst) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  std::atomic<int> runs{0};
  scenario.body = [&](ScriptedScenario& s) {
    // The counter tells the runs apart: the first waits without limit, and the second returns 9,
    // which is how the result shows whose body came last.
    if (++runs > 1) return 9;
    s.Wait(INFINITE);  // the first run waits until it is aborted
    return 0;
  };
  scenario.Start(0, true, false);
  // The handle value is kept because the second start closes it. A wait on a closed handle returns
  // WAIT_FAILED, whereas a thread still running would give a timeout.
  const HANDLE first = scenario.GetHandle();
  ASSERT_NE(first, nullptr);
  scenario.Start(0, false, false);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_FAILED) << "the old thread's handle was closed after the join";
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "body", "finish", "setup", "body", "finish"}));
  EXPECT_EQ(scenario.GetBodyResult(), 9);
}

TEST(ScenarioWait, ReportsAnAbortOfAnyAncestor) {
  Recorder recorder;
  ScriptedScenario root(recorder);
  ScriptedScenario parent(recorder, &root);
  ScriptedScenario child(recorder, &parent);
  EXPECT_EQ(child.Wait(0), 0);
  // The signal is given two levels above the waiting child, so Wait has to look past its direct
  // parent.
  root.SignalStop();
  EXPECT_NE(child.Wait(0), 0);
  // With the signal already set, even a wait without limit must return at once. A failure here
  // would hang the test.
  EXPECT_NE(child.Wait(INFINITE), 0);
}

TEST(ScenarioWait, EndsAfterItsTimeWithoutAbort) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  const DWORD start = GetTickCount();
  EXPECT_EQ(scenario.Wait(40), 0);
  // The bound is one millisecond under the requested 40, which allows for the rounding of the tick
  // count. Unsigned subtraction stays right when the counter wraps.
  EXPECT_GE(GetTickCount() - start, 39u);
}

TEST(ScenarioWait, AnAbortFromAnotherThreadEndsAWaitWithinASlice) {
  Recorder recorder;
  ScriptedScenario parent(recorder);
  ScriptedScenario child(recorder, &parent);
  std::thread aborter([&] {
    Sleep(20);
    parent.Abort();
  });
  // A wait that runs out returns 0, so the 1 shows that the abort ended it and not the ten
  // seconds.
  EXPECT_EQ(child.Wait(10000), 1);
  aborter.join();
}

TEST(ScenarioWait, ShiftAndCtrlWithFocusCutAWaitShortWithoutAbort) {
  Recorder recorder;
  ScriptedScenario scenario(recorder);
  int waitResult = -1;
  DWORD waited = 0;
  scenario.body = [&](ScriptedScenario& s) {
    // Focus and keys are set for the thread that runs the body, since that is the thread that
    // waits.
    const DWORD self = GetCurrentThreadId();
    win32::input::SetFocusWindow(self, reinterpret_cast<HWND>(0x10));
    win32::input::SetKeyDown(self, VK_SHIFT, true);
    win32::input::SetKeyDown(self, VK_CONTROL, true);
    const DWORD start = GetTickCount();
    waitResult = s.Wait(1000);
    waited = GetTickCount() - start;
    // The start is synchronous, so this is the test's own thread. Keys left down would carry over
    // into what runs on it later.
    win32::input::ReleaseAllKeys();
    win32::input::SetFocusWindow(self, nullptr);
    return 0;
  };
  scenario.Start(0, false, true);  // input attached: the skip keys count
  // A result of 0 means no abort, and the time checked below shows that the wait still ended well
  // before its 1000 milliseconds.
  EXPECT_EQ(waitResult, 0);
  EXPECT_LT(waited, 500u);

  // Without attached input the same keys do not cut the wait.
  ScriptedScenario detached(recorder);
  win32::input::SetFocusWindow(GetCurrentThreadId(), reinterpret_cast<HWND>(0x10));
  win32::input::SetKeyDown(GetCurrentThreadId(), VK_SHIFT, true);
  win32::input::SetKeyDown(GetCurrentThreadId(), VK_CONTROL, true);
  // This scenario was never started with input attached, so the same keys and focus do not count
  // for it.
  EXPECT_EQ(detached.IsSkipInput(), 0);
  win32::input::ReleaseAllKeys();
  win32::input::SetFocusWindow(GetCurrentThreadId(), nullptr);
}

TEST(ScenarioExit, NullTargetEndsTheModeAndAbortsItsParent) {
  Recorder recorder;
  ScriptedScenario parent(recorder);
  ScriptedScenario mode(recorder, &parent);
  // The lambda promises an int but has no return, because control does not come back from Exit.
  mode.body = [](ScriptedScenario& s) -> int { s.Exit(nullptr, 0); };
  mode.Start(0, false, false);
  EXPECT_NE(parent.Wait(0), 0);
  EXPECT_EQ(mode.GetBodyResult(), 0);
}

TEST(ScenarioExit, SelfTargetEndsOnlyTheScenarioItself) {
  Recorder recorder;
  ScriptedScenario parent(recorder);
  ScriptedScenario mode(recorder, &parent);
  // The form with a number alone ends the scenario that calls it. The parent's wait therefore
  // still returns 0, unlike in the test above.
  mode.body = [](ScriptedScenario& s) -> int { s.Exit(7); };
  mode.Start(0, false, false);
  EXPECT_EQ(parent.Wait(0), 0);
  EXPECT_NE(mode.Wait(0), 0) << "the exit aborts the scenario it ends";
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "body", "finish"}));
}

TEST(ScenarioTree, AbortReachesEveryDescendantAndDestroyedChildrenLeaveTheRestInOrder) {
  Recorder recorder;
  ScriptedScenario parent(recorder);
  // Allocated with new so that it can be destroyed before its siblings, which are locals.
  auto* first = new ScriptedScenario(recorder, &parent);
  ScriptedScenario second(recorder, &parent);
  ScriptedScenario third(recorder, &parent);
  ScriptedScenario grandchild(recorder, &second);
  delete first;
  EXPECT_EQ(second.GetParent(), &parent);
  // The abort has to pass through second to reach grandchild, and the removed first child must no
  // longer be visited.
  EXPECT_TRUE(parent.Abort());
  EXPECT_NE(second.Wait(0), 0);
  EXPECT_NE(third.Wait(0), 0);
  EXPECT_NE(grandchild.Wait(0), 0);
}

// A child whose run has ended may be destroyed by its owner at once, while
// another thread aborts the parent: the abort must not call into its class any more.
TEST(ScenarioTree, AnAbortCallsTheOverrideOnlyOfChildrenWhoseRunIsActive) {
  // Counts the calls that reach the override, which separates a virtual call on a child from a
  // mere stop signal.
  class CountingScenario : public ScriptedScenario {
   public:
    using ScriptedScenario::ScriptedScenario;
    bool Abort() override {
      ++aborts;
      return ScriptedScenario::Abort();
    }
    std::atomic<int> aborts{0};
  };
  Recorder recorder;
  ScriptedScenario parent(recorder);
  // The three children cover the states a child can be in when its parent aborts: never started,
  // run to its end, and still waiting in its body.
  CountingScenario notStarted(recorder, &parent);
  CountingScenario ended(recorder, &parent);
  ended.body = [](ScriptedScenario&) { return 0; };
  ended.Start(0, false, false);
  CountingScenario running(recorder, &parent);
  running.body = [](ScriptedScenario& s) { return s.Wait(INFINITE); };  // no exit: it would abort itself too
  running.Start(0, true, false);

  EXPECT_TRUE(parent.Abort());
  EXPECT_EQ(notStarted.aborts, 0);
  EXPECT_EQ(ended.aborts, 0);
  EXPECT_EQ(running.aborts, 1);
  EXPECT_TRUE(notStarted.IsStopSignalled(0)) << "its own waits end";
  EXPECT_TRUE(ended.IsStopSignalled(0));
}

TEST(ScenarioTree, AChildAddedElsewhereLeavesItsOldParent) {
  Recorder recorder;
  ScriptedScenario first(recorder);
  ScriptedScenario second(recorder);
  ScriptedScenario child(recorder, &first);
  // The child is added without being removed first, so AddChild itself has to end the old link.
  // Otherwise the abort of first would still reach it.
  second.AddChild(&child);
  EXPECT_EQ(child.GetParent(), &second);
  first.Abort();
  EXPECT_EQ(child.Wait(0), 0) << "the old parent's abort no longer reaches it";
  second.Abort();
  EXPECT_NE(child.Wait(0), 0);
}

TEST(ScenarioTree, DestroyedParentLeavesItsChildrenAsRoots) {
  Recorder recorder;
  // Allocated with new so that the parent can go before its child. Wait looks at the ancestors, so
  // a link left behind would lead to a destroyed object.
  auto* parent = new ScriptedScenario(recorder);
  ScriptedScenario child(recorder, parent);
  delete parent;
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_EQ(child.Wait(0), 0);
}

TEST(ScenarioStop, DestroyingARunningScenarioAbortsAndJoinsItsThread) {
  Recorder recorder;
  auto* scenario = new ScriptedScenario(recorder);
  scenario->Start(0, true, false);
  while (!scenario->IsRunning()) Sleep(1);
  // The destructor of the derived class stops the thread while its members still exist, which is
  // why the last step can still be recorded.
  delete scenario;
  EXPECT_EQ(recorder.Entries(), (Steps{"setup", "body", "finish"}));
}

TEST(ScenarioStop, StopFromTheOwnThreadStopsTheChildrensThreads) {
  Recorder recorder;
  ScriptedScenario parent(recorder);
  ScriptedScenario childA(recorder, &parent);
  ScriptedScenario childB(recorder, &parent);
  childA.Start(0, true, false);
  childB.Start(0, true, false);
  // The parent itself was never started. Its Stop must still end both child threads and close
  // their handles, so GetHandle gives null and waiting on it fails.
  EXPECT_TRUE(parent.Stop());
  EXPECT_EQ(WaitForSingleObject(childA.GetHandle(), 0), WAIT_FAILED);
  EXPECT_EQ(WaitForSingleObject(childB.GetHandle(), 0), WAIT_FAILED);
  EXPECT_EQ(childA.GetHandle(), nullptr);
}

class StubView : public CView {};

TEST(ScenarioViews, BindingMovesAViewAndIsFoundThroughAncestors) {
  Recorder recorder;
  ScriptedScenario a(recorder);
  ScriptedScenario b(recorder);
  ScriptedScenario child(recorder, &a);
  StubView view;
  EXPECT_EQ(child.FindView(), nullptr);
  a.BindView(&view);
  EXPECT_EQ(view.GetScenario(), &a);
  EXPECT_EQ(child.FindView(), &view);
  // A view belongs to one scenario at a time, so binding it to b takes it from a without an
  // explicit unbind.
  b.BindView(&view);
  EXPECT_EQ(a.FindView(), nullptr) << "the view moved";
  EXPECT_EQ(b.FindView(), &view);
  b.UnbindView(&view);
  // The view is no longer bound to a by now, and unbinding it there must change nothing.
  a.UnbindView(&view);
  EXPECT_EQ(view.GetScenario(), nullptr);
  EXPECT_EQ(b.FindView(), nullptr);
}

TEST(ScenarioViews, EitherSideDestroyedEndsTheBinding) {
  Recorder recorder;
  StubView view;
  {
    // The inner scope ends the scenario before the view, and the view must then report no
    // scenario.
    ScriptedScenario scenario(recorder);
    scenario.BindView(&view);
  }
  EXPECT_EQ(view.GetScenario(), nullptr);
  ScriptedScenario scenario(recorder);
  {
    // Here the view goes first. FindView must return null and not the address of the destroyed
    // view.
    StubView shortLived;
    scenario.BindView(&shortLived);
  }
  EXPECT_EQ(scenario.FindView(), nullptr);
}

}  // namespace
}  // namespace VRN
