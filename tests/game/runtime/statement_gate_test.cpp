// The statement gate and the scene gate on the story's thread: the position a
// save keeps, the fast-forward of a resume, read marks and the end of skip mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/scene_labels.h"
#include "game/runtime/stage.h"
#include "game/runtime/wait_dialog.h"
#include "platform/backend/headless/headless.h"

namespace {

// Runs a piece of a scene routine nested on the test's thread.
class TScene : public CBaseScenario {
 public:
  // Takes the routine as a function, so that each test can write its scene in place and reach the
  // gates through the reference it is given.
  explicit TScene(std::function<void(CBaseScenario&)> routine) : CBaseScenario(nullptr), routine_(std::move(routine)) {}
  int Body() override {
    routine_(*this);
    return 0;
  }
  void Play() { Start(0, false, false); }

 private:
  std::function<void(CBaseScenario&)> routine_;
};

class GateFixture {
 protected:
  GateFixture() { Clear(); }
  // The dialog is stopped first because a case may end while still skipping, as the one with the
  // finished scene does, and would leave it running for the next test.
  ~GateFixture() {
    GetWaitDialog().Stop();
    Clear();
    backend::headless::Instance().TakeShownMessageBoxes();
  }
  // The state is global and outlives each test. The two saved blocks are plain data and may be
  // zeroed with memset; the flags beside them are set one by one.
  static void Clear() {
    GameState& state = GetGameState();
    std::memset(&state.story, 0, sizeof state.story);
    std::memset(&state.system, 0, sizeof state.system);
    state.skipMode = false;
    state.resuming = false;
  }
};

// The answer is what Gate returns: 1 tells the scene to pass over the statement because a resume
// has not reached its place, 0 lets it run.
struct GateStep {
  std::uint32_t statement;
  int answer;
  bool skipModeAfter;
};

// The fields from label to mark are the state before the scene starts, and markAfter is the read
// mark expected at its end. The label and markIndex must name the same scene, or the test would
// look at another mark.
struct GateCase {
  const char* name;
  const char* label;
  int markIndex;  // position in the scene table; -1: the shared mark
  std::uint32_t saved;
  bool resuming;
  bool skipMode;
  std::uint32_t mark;
  std::vector<GateStep> steps;
  std::uint32_t markAfter;
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

// Returns a reference, so the same function sets the mark before the scene and reads it
// afterwards.
std::uint32_t& MarkAt(int index) {
  SystemData& system = GetGameState().system;
  return index < 0 ? system.sharedReadMark : system.readMarks[index];
}

class GateTest : public GateFixture, public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTest, AnswersRecordsAndMarks) {
  const GateCase& c = GetParam();
  GameState& state = GetGameState();
  std::strcpy(state.story.sceneLabel, c.label);
  state.story.statement = c.saved;
  state.resuming = c.resuming;
  state.skipMode = c.skipMode;
  MarkAt(c.markIndex) = c.mark;
  TScene scene([&](CBaseScenario& s) {
    for (const GateStep& step : c.steps) {
      EXPECT_EQ(s.Gate(step.statement), step.answer) << "statement " << step.statement;
      EXPECT_EQ(state.skipMode.load(), step.skipModeAfter) << "statement " << step.statement;
      EXPECT_EQ(GetWaitDialog().IsRunning(), step.skipModeAfter) << "the wait dialog shows while skipping";
    }
  });
  scene.Play();
  EXPECT_EQ(MarkAt(c.markIndex), c.markAfter);
  // The position follows the last statement that went through the gate, and by then each resume in
  // the table has ended.
  EXPECT_EQ(state.story.statement, c.steps.back().statement);
  EXPECT_FALSE(state.resuming);
}

// With 120 saved, 15 and 119 are passed over, 120 runs and ends the resume, and 121 moves the mark
// to 121. If 8 is saved but not in the script, 6 is passed over and 9 runs. While skipping with a
// mark of 300, 299 still skips; 300 is no longer below the mark, so skipping ends there. A mark of
// 50 is not lowered by statement 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateTest,
    ::testing::Values(
        GateCase{"ResumeSkipsUpToTheSavedStatement",
                 "a_01a",
                 34,
                 120,
                 true,
                 false,
                 0,
                 {{15, 1, false}, {119, 1, false}, {120, 0, false}, {121, 0, false}},
                 121},
        GateCase{"ResumeAtARepeatedNumberRunsBoth", "pro01", 3, 7, true, false, 0, {{7, 0, false}, {7, 0, false}}, 7},
        GateCase{
            "ResumePastANumberNotWrittenRunsTheNext", "pro01", 3, 8, true, false, 0, {{6, 1, false}, {9, 0, false}}, 9},
        GateCase{"SkipModeEndsWhereTheMarkIs",
                 "a_01a",
                 34,
                 39,
                 false,
                 true,
                 300,
                 {{40, 0, true}, {299, 0, true}, {300, 0, false}, {301, 0, false}},
                 301},
        GateCase{"SkipModeRunsThroughAFinishedScene",
                 "f_05",
                 168,
                 1,
                 false,
                 true,
                 kSceneFinished,
                 {{40, 0, true}, {90000, 0, true}},
                 kSceneFinished},
        GateCase{"LabelsCompareWithoutCase", "A_01A", 34, 0, false, false, 0, {{12, 0, false}}, 12},
        GateCase{"AnUnlistedSceneUsesTheSharedMark", "nowhere", -1, 0, false, false, 0, {{12, 0, false}}, 12},
        GateCase{"NoSceneUsesTheSharedMark", "", -1, 0, false, false, 5, {{3, 0, false}, {8, 0, false}}, 8},
        GateCase{"MarksOnlyGrow", "demo", 0, 0, false, false, 50, {{10, 0, false}}, 50}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneGateTest : public GateFixture, public ::testing::Test {};

// EnterScene answers 0 when the scene may run. Outside a resume it records the label, with null
// giving an empty one; during a resume it compares instead and must leave the saved label alone,
// or the scene being looked for would be lost.
TEST_F(SceneGateTest, RecordsTheSceneOrWhileResumingLetsOnlyTheSavedOneRun) {
  GameState& state = GetGameState();
  TScene scene([&](CBaseScenario& s) {
    EXPECT_EQ(s.EnterScene("pro01"), 0);
    EXPECT_STREQ(state.story.sceneLabel, "pro01");
    EXPECT_EQ(s.EnterScene(nullptr), 0);
    EXPECT_STREQ(state.story.sceneLabel, "");

    std::strcpy(state.story.sceneLabel, "a_03b");
    state.resuming = true;
    EXPECT_NE(s.EnterScene("pro01"), 0);
    // Unlike the lookup of read marks, which ignores case, this comparison is exact.
    EXPECT_NE(s.EnterScene("A_03B"), 0) << "the saved label compares exactly";
    EXPECT_EQ(s.EnterScene("a_03b"), 0);
    EXPECT_STREQ(state.story.sceneLabel, "a_03b");
    EXPECT_TRUE(state.resuming) << "the statement gate ends the resume";

    std::memset(state.story.sceneLabel, 0, sizeof state.story.sceneLabel);
    EXPECT_EQ(s.EnterScene("c_04"), 0) << "a resume without a label records the first scene";
    EXPECT_STREQ(state.story.sceneLabel, "c_04");
    state.resuming = false;
  });
  scene.Play();
}

TEST_F(SceneGateTest, ALabelLongerThanItsFieldIsCutAtACharacter) {
  GameState& state = GetGameState();
  // The label is 71 bytes long and the field keeps 63 and a terminator. One byte for a and 31
  // pairs make exactly 63, so the cut falls between characters and not after a lone lead byte.
  const std::string longLabel = "a" + std::string(70, '\x82');  // lead bytes: no character fits at the end
  TScene scene([&](CBaseScenario& s) { s.EnterScene(longLabel.c_str()); });
  scene.Play();
  EXPECT_EQ(std::strlen(state.story.sceneLabel), 63u) << "a and 31 two-byte characters";
  EXPECT_EQ(state.story.sceneLabel[63], '\0');
}

TEST_F(SceneGateTest, SceneIndexFollowsTheTable) {
  EXPECT_EQ(CBaseScenario::SceneIndex("demo"), 0);
  EXPECT_EQ(CBaseScenario::SceneIndex("PRO01"), 3);
  EXPECT_EQ(CBaseScenario::SceneIndex("a_01a"), 34);
  EXPECT_EQ(CBaseScenario::SceneIndex("f_05"), 168);
  // The whole label must match, so a trailing space makes it unknown. Unknown, empty and null
  // labels all give -1, the case in which the gate uses the shared mark.
  EXPECT_EQ(CBaseScenario::SceneIndex("f_05 "), -1);
  EXPECT_EQ(CBaseScenario::SceneIndex(""), -1);
  EXPECT_EQ(CBaseScenario::SceneIndex(nullptr), -1);
}

TEST_F(SceneGateTest, SkipModeStartsOnlyInReadTextAndAFinishedSceneIsRead) {
  GameState& state = GetGameState();
  std::strcpy(state.story.sceneLabel, "b_04");
  state.story.statement = 40;
  // The mark of b_04 is still 0 and the position is 40, so the text here counts as unread and skip
  // mode is refused.
  EXPECT_EQ(CBaseScenario::StartSkipMode(), 0) << "nothing read yet";
  EXPECT_FALSE(state.skipMode);
  // Marks the scene under another case on purpose: the lookup ignores case, so the mark must land
  // at the same index. The finished value then lies above position 40 and skip mode may start.
  CBaseScenario::MarkSceneRead("B_04");
  EXPECT_EQ(state.system.readMarks[CBaseScenario::SceneIndex("b_04")], kSceneFinished);
  EXPECT_EQ(CBaseScenario::StartSkipMode(), 1);
  EXPECT_TRUE(state.skipMode);
}

}  // namespace
