// Closing the frame while a scenario bound to the view runs, requests from a
// scenario thread, and finding the frame from a scenario.
#include <gtest/gtest.h>

#include "engine/threads/scenario.h"
#include "engine/window/message_loop.h"
#include "two_windows.h"

namespace VRN::testing_support {
namespace {

class StoryScenario : public CScenario {
 public:
  ~StoryScenario() override { Stop(); }
  int Body() override {
    bodyRunning = true;
    frameHandler = FindFrameHandler();
    const int aborted = Wait(INFINITE);
    unwound = true;
    return aborted;
  }
  // Reads the binding as a finishing story does, after its body has returned.
  // A slow Finish: a view that closed at the end of the body would unbind meanwhile.
  void Finish() override {
    Sleep(20);
    finishView = FindView();
    finished = true;
  }
  std::atomic<bool> bodyRunning{false};
  std::atomic<bool> unwound{false};
  std::atomic<bool> finished{false};
  std::atomic<CView*> finishView{nullptr};
  std::atomic<CWindowHandler*> frameHandler{nullptr};
};

TEST_F(TwoWindowsTest, ClosingTheFrameWhileTheStoryRunsWaitsForItToUnwind) {
  StoryScenario story;
  story.BindView(&view);
  story.Start(0, true, true);
  ASSERT_TRUE(PumpUntil([&] { return story.frameHandler.load() != nullptr; }));
  EXPECT_EQ(story.frameHandler.load()->GetHandle(), frame.GetHandle()) << "the frame's newest handler answered";
  EXPECT_EQ(story.GetInputThread(), GetCurrentThreadId()) << "its input is attached to the window thread";

  const HWND frameWindow = frame.GetHandle();
  PostMessageA(frameWindow, WM_SYSCOMMAND, SC_CLOSE, 0);  // the desktop's close button
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_TRUE(story.unwound) << "the frame closed only after the story's body returned";
  EXPECT_TRUE(story.finished) << "and after its Finish, which still saw the view";
  EXPECT_EQ(story.finishView.load(), &view);
  EXPECT_FALSE(IsWindow(frameWindow));
  EXPECT_EQ(view.GetScenario(), nullptr) << "the view let its scenario go";
}

TEST_F(TwoWindowsTest, AViewWithAFinishedScenarioClosesAtOnce) {
  StoryScenario story;
  story.BindView(&view);
  EXPECT_EQ(view.Close(), 1);
  EXPECT_EQ(story.FindView(), nullptr);
}

}  // namespace
}  // namespace VRN::testing_support
