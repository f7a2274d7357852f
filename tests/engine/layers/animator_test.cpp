// The animator: the opacities of the fades, the stripes of the reveals, the
// invalidations that do not animate, an abort during a wait, and the animation
// running on the window thread when another thread asks for it.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/region_data.h"
#include "engine/layers/layer_control_animator.h"
#include "engine/window/two_windows.h"

namespace VRN {
namespace {

// A root surface without a window: its flushes paint nothing, so what its
// children refresh stays in its dirty region until a test takes it.
class RecordingRoot : public CLayerControl {
 public:
  std::vector<RECT> TakeDirty() {
    CRegionData rects;
    rects.ReadRegion(dirty);
    SetRectRgn(dirty, 0, 0, 0, 0);
    return std::vector<RECT>(rects.GetRects(), rects.GetRects() + rects.GetCount());
  }
};

// Skip queries answered by the test; every query is also a moment to look at
// what has been shown since the one before.
class ScriptedAnimator : public CLayerControlAnimator {
 public:
  int IsSkipInput() override {
    if (onQuery) onQuery();
    return skipInput;
  }
  bool IsSkipRequested() override {
    if (onQuery) onQuery();
    return skipRequested;
  }

  std::function<void()> onQuery;
  int skipInput = 0;
  bool skipRequested = false;
};

// One refresh of the root between two looks: the animator's opacity then and the refreshed rectangles.
struct Frame {
  int opacity;
  std::vector<RECT> rects;
};

class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr POINT kAt{4, 10};

  AnimatorTest() {
    root.CreateImage(16, 32, 24);
    root.AddLayer(&animator);
    animator.CreateImage(8, 5, 24);
    animator.Move(kAt.x, kAt.y, 0, 0, 0);
    animator.Show(1, 0, 0, 0);
    root.TakeDirty();
    animator.onQuery = [this] { TakeFrame(); };
  }

  void TakeFrame() {
    std::vector<RECT> rects = root.TakeDirty();
    if (!rects.empty()) frames.push_back({animator.GetOpacity(), rects});
  }

  // Runs the animation of `kind` over `rect` and collects its frames.
  int Animate(int kind, const RECT* rect) {
    animator.animationKind = kind;
    const int result = animator.Invalidate(rect, 1, 1);
    TakeFrame();
    return result;
  }

  std::vector<int> Opacities() const {
    std::vector<int> opacities;
    for (const Frame& frame : frames) opacities.push_back(frame.opacity);
    return opacities;
  }

  CScenario parent;  // outlives the animator that may be its child
  RecordingRoot root;
  ScriptedAnimator animator;
  std::vector<Frame> frames;
};

struct FadeCase {
  const char* name;
  int kind;
  int skipInput;
  bool skipRequested;
  std::vector<int> opacities;
};

class FadeTest : public AnimatorTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, ShowsEachOpacityOnceOverTheWholeLayer) {
  animator.skipInput = GetParam().skipInput;
  animator.skipRequested = GetParam().skipRequested;
  EXPECT_EQ(Animate(GetParam().kind, nullptr), 1);
  EXPECT_EQ(Opacities(), GetParam().opacities);
  const RECT whole{kAt.x, kAt.y, kAt.x + 8, kAt.y + 5};
  for (const Frame& frame : frames) {
    ASSERT_EQ(frame.rects.size(), 1u);
    EXPECT_TRUE(EqualRect(&frame.rects[0], &whole));
  }
  EXPECT_EQ(animator.animationKind, GetParam().kind) << "the kind stays for the next invalidation";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FadeTest,
    ::testing::Values(FadeCase{"InWithoutSkip", 1, 0, false, {32, 64, 96, 128, 160, 192, 224, 255}},
                      FadeCase{"InWhileSkipRequested", 1, 0, true, {32, 96, 160, 224, 255}},
                      FadeCase{"InWithSkipInputFromTheStart", 1, 1, false, {255}},
                      FadeCase{"OutWithoutSkip", 2, 0, false, {224, 192, 160, 128, 96, 64, 32, 0}},
                      FadeCase{"OutWhileSkipRequested", 2, 0, true, {224, 160, 96, 32, 0}},
                      FadeCase{"OutWithSkipInputFromTheStart", 2, 1, false, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Offsets of the stripes of one frame along the reveal's axis, counted from
// the rectangle's start; every stripe spans the rectangle across.
std::set<int> StripeOffsets(std::vector<RECT> rects, bool rows, const RECT& rect, POINT at) {
  std::set<int> offsets;
  for (RECT& r : rects) {
    OffsetRect(&r, -at.x, -at.y);
    if (rows) {
      EXPECT_EQ(r.left, rect.left);
      EXPECT_EQ(r.right, rect.right);
      for (LONG y = r.top; y < r.bottom; ++y) offsets.insert(y - rect.top);
    } else {
      EXPECT_EQ(r.top, rect.top);
      EXPECT_EQ(r.bottom, rect.bottom);
      for (LONG x = r.left; x < r.right; ++x) offsets.insert(x - rect.left);
    }
  }
  return offsets;
}

struct RevealCase {
  const char* name;
  int kind;
  RECT rect;
  int skipInputAfter;  // looks before the skip input appears; -1 never
  std::vector<std::set<int>> steps;
};

class RevealTest : public AnimatorTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, ShowsTwoStripesAStepFromBothEnds) {
  const RevealCase& c = GetParam();
  int looks = 0;
  animator.onQuery = [&] {
    TakeFrame();
    if (c.skipInputAfter >= 0 && ++looks > c.skipInputAfter) animator.skipInput = 1;
  };
  EXPECT_EQ(Animate(c.kind, &c.rect), 1);
  std::vector<std::set<int>> steps;
  for (const Frame& frame : frames) steps.push_back(StripeOffsets(frame.rects, c.kind == 3, c.rect, kAt));
  EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Stripes, RevealTest,
                         ::testing::Values(
                             // The last step's odd stripe lies just before the rectangle and is only recomposed.
                             RevealCase{"RowsOfFive", 3, {0, 0, 8, 5}, -1, {{0, 3}, {1, 2}, {-1, 4}}},
                             RevealCase{"RowsOfFour", 3, {0, 1, 8, 5}, -1, {{0, 3}, {1, 2}}},
                             RevealCase{"ColumnsOfFive", 4, {2, 1, 7, 4}, -1, {{0, 3}, {1, 2}, {-1, 4}}},
                             RevealCase{"SkipInputShowsTheRestAtOnce", 3, {0, 0, 8, 5}, 1, {{0, 3}, {0, 1, 2, 3, 4}}},
                             RevealCase{"NoHeightDrawsNothing", 3, {0, 2, 8, 2}, -1, {}},
                             RevealCase{"NoWidthDrawsNothing", 4, {3, 0, 3, 5}, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlainCase {
  const char* name;
  int kind;
  int mark;
  int flush;
};

class PlainInvalidateTest : public AnimatorTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainInvalidateTest, RefreshesAtOnceWithoutAnimating) {
  int queries = 0;
  animator.onQuery = [&] { ++queries; };
  animator.animationKind = GetParam().kind;
  EXPECT_EQ(animator.Invalidate(nullptr, GetParam().mark, GetParam().flush), 1);
  EXPECT_EQ(queries, 0);
  EXPECT_EQ(animator.GetOpacity(), 255);
  const std::vector<RECT> dirty = root.TakeDirty();
  if (GetParam().mark) {
    const RECT whole{kAt.x, kAt.y, kAt.x + 8, kAt.y + 5};
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_TRUE(EqualRect(&dirty[0], &whole));
  } else {
    EXPECT_TRUE(dirty.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainInvalidateTest,
                         ::testing::Values(PlainCase{"MarkWithoutFlush", 1, 1, 0},
                                           PlainCase{"FlushWithoutMark", 2, 0, 1}, PlainCase{"NoKind", 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AnAbortOfTheParentDuringAWaitEndsTheAnimationWhereItGot) {
  parent.AddChild(&animator);
  animator.onQuery = [this] {
    TakeFrame();
    parent.Abort();
  };
  EXPECT_EQ(Animate(1, nullptr), 1);
  EXPECT_EQ(Opacities(), std::vector<int>{32});
  EXPECT_EQ(animator.GetOpacity(), 32);
}

TEST_F(AnimatorTest, AnAbortedAnimationRunsAgainOnTheNextInvalidation) {
  animator.onQuery = [this] {
    TakeFrame();
    animator.Abort();
  };
  Animate(2, nullptr);
  animator.onQuery = [this] { TakeFrame(); };
  animator.skipRequested = true;
  frames.clear();
  Animate(2, nullptr);
  EXPECT_EQ(Opacities(), (std::vector<int>{224, 160, 96, 32, 0}));
}

}  // namespace

namespace testing_support {
namespace {

// A layer tree in the view window: the root surface is a handler of the view.
class WindowAnimatorTest : public TwoWindowsTest {
 protected:
  WindowAnimatorTest() {
    root.CreateImage(640, 480, 24);
    view.AddHandler(&root);
    root.AddLayer(&animator);
    animator.CreateImage(40, 30, 24);
    animator.Show(1, 0, 0, 0);
  }
  CLayerControl root;
  ScriptedAnimator animator;
};

TEST_F(WindowAnimatorTest, AnInvalidationFromAnotherThreadAnimatesOnTheWindowThread) {
  const DWORD windowThread = GetCurrentThreadId();
  std::vector<DWORD> queryThreads;
  animator.skipRequested = true;
  animator.onQuery = [&] { queryThreads.push_back(GetCurrentThreadId()); };
  animator.animationKind = 1;
  std::atomic<int> result{-1};
  std::thread story([&] { result = animator.Invalidate(nullptr, 1, 1); });
  EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
  story.join();
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(queryThreads.empty());
  for (DWORD thread : queryThreads) EXPECT_EQ(thread, windowThread);
  EXPECT_EQ(animator.GetOpacity(), 255);
}

}  // namespace
}  // namespace testing_support
}  // namespace VRN
