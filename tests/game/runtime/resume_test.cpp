// A saved story resumed: the stage rebuilt from the story state, the routine
// fast-forwarded to the saved statement, and the frame it then shows the same
// as after playing straight to it. Records from a file may hold anything.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "game/runtime/wait_dialog.h"
#include "platform/backend/headless/headless.h"

namespace {

// A scene routine as the story writes them; `save` runs where the player saves.
void Routine(CBaseScenario& s, const std::function<void()>& save) {
  // A nonzero answer means that this is not the scene being sought, and the routine is left
  // without touching the stage.
  if (s.EnterScene("a_01a")) return;
  if (!s.Gate(10)) s.ShowBackground("B-01", "昼", 3, 1, 1);
  if (!s.Gate(20)) s.PlayMusic("M01", 1, 1, 1);
  if (!s.Gate(30)) s.ShowCharacter("QUI01", "通常", 3, 1, 1);
  // The line and the sound effect share statement 40, so a resume skips both or runs both.
  if (!s.Gate(40)) s.ShowMessage("キルベ「灯台の明かりは昔から同じ色なんだって」", 0, 0, 0, 24);
  if (!s.Gate(40)) s.PlaySoundEffect("SE02", 0, 0, 1);
  // The save comes before the night picture of the same statement. A story saved here still holds
  // the day picture, and a resume at 50 runs the change to night again.
  if (!s.Gate(50)) save();
  if (!s.Gate(50)) s.ShowBackground("B-01", "夜", 1, 1, 1);
  if (!s.Gate(60)) s.ShowMessage("キルベ「ほら、もう点いた」", 0, 0, 0, 24);
}

// What a new story leaves before the load: nothing on stage, nothing playing.
void EmptyStage(CBaseScenario& s) {
  for (int channel = 0; channel < kChannelCount; ++channel) s.PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
  // The planes are emptied from the highest down to 0.
  for (int p = kPlaneCount - 1; p >= 0; --p) s.ShowPicture(p, 0, 1, nullptr, nullptr, nullptr, 0);
  s.ShowMessageWindow(0, 0, 1, 1, 1);
  s.SetNamePlateVisible(0, 1, 1, 1);
}

// Only the story record and the flag are set here. The stage stays as it was until RestoreStage is
// called, which must come before the routine runs again.
void Load(const StoryState& saved) {
  GameState& state = GetGameState();
  state.story = saved;
  state.resuming = true;
}

class Resume : public test::StoryHarness {
 protected:
  // The tone runs for six seconds, so an effect wrongly started again would still be playing when
  // the channel is checked.
  Resume() {
    const std::filesystem::path tone = std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-1000-6s.wma";
    for (const char* place : {"BGM/M01.WMA", "SE/SE02.WMA"}) {
      std::filesystem::create_directories(std::filesystem::path(directory_.Host(place)).parent_path());
      std::filesystem::copy_file(tone, directory_.Host(place));
    }
  }
};

TEST_F(Resume, LandsOnTheSavedStatementWithTheFrameOfAStraightPlay) {
  test::Frame straight, resumed;
  Play([&](CMainScenario& s) {
    GameState& state = GetGameState();
    StoryState saved{};
    // The copy is taken at statement 50, while the routine itself plays on to 60 for the straight
    // frame.
    Routine(s, [&] { saved = state.story; });
    straight = Screen();

    EmptyStage(s);
    // Cleared after the stage is emptied, so that nothing those calls leave in the story survives.
    std::memset(&state.story, 0, sizeof state.story);
    Load(saved);
    EXPECT_EQ(saved.statement, 50u);
    s.RestoreStage();
    EXPECT_TRUE(GetStage().channels[0].IsPlaying()) << "the looping music plays again";
    EXPECT_FALSE(GetStage().channels[2].IsPlaying()) << "an effect played once does not";
    EXPECT_FALSE(GetWaitDialog().IsRunning());
    int saves = 0;
    Routine(s, [&] { ++saves; });
    // Gates 10 to 40 answer nonzero, and gate 50 ends the search and clears the resuming flag.
    EXPECT_EQ(saves, 1) << "statements before 50 were skipped, 50 ran";
    EXPECT_FALSE(state.resuming);
    EXPECT_EQ(state.story.statement, 60u);
    resumed = Screen();
  });
  // Two empty frames would compare equal, so the first must hold pixels.
  ASSERT_FALSE(straight.empty());
  EXPECT_TRUE(straight == resumed);
  // Night shows that statement 50 ran after the restore, which by itself brings back the day.
  EXPECT_EQ(Pixel(resumed, test::kOpenX, test::kOpenY), test::Grey(test::kNightLevel));
  EXPECT_EQ(Pixel(resumed, test::kFigureX, test::kFigureY), test::Grey(test::kFigureLevel));
}

TEST_F(Resume, GarbageRecordsEndInTheirFieldsAndPlayNothing) {
  Play([&](CMainScenario& s) {
    GameState& state = GetGameState();
    StoryState garbage;
    std::memset(&garbage, 0xA5, sizeof garbage);  // no zero byte anywhere
    // Each strcpy brings its own zero byte, so plane 0 names a real picture while the other text
    // fields stay without an end.
    std::strcpy(garbage.planes[0].directory, "BG");
    std::strcpy(garbage.planes[0].file, "B-01");
    std::strcpy(garbage.planes[0].layer, "昼");
    garbage.planeTransitions[0] = 77;
    Load(garbage);
    // The answers are queued ahead so that message boxes raised by the broken names do not hold up
    // the test.
    backend::headless::Instance().ScriptMessageBoxAnswers(std::vector<int>(200, IDIGNORE));
    EXPECT_EQ(s.RestoreStage(), 1);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), test::Grey(test::kDayLevel))
        << "a transition that names no animation shows the picture at once";
    // Statement 1 is not the one sought, so the gate stays shut and the search goes on.
    EXPECT_EQ(s.Gate(1), 1) << "still seeking statement 0xA5A5A5A5";
    EXPECT_EQ(s.EnterScene("a_01a"), 1) << "the garbage label is no scene of the table";
    // The search would otherwise still be on, with the garbage in the shared state, for whatever
    // runs next.
    state.resuming = false;
    std::memset(&state.story, 0, sizeof state.story);
  });
  // Unused answers and recorded boxes are dropped so that they do not reach a later test.
  backend::headless::Instance().ScriptMessageBoxAnswers({});
  backend::headless::Instance().TakeShownMessageBoxes();
}

}  // namespace
