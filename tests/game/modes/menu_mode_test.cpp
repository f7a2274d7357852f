// The in-game menu: a cancel input closes it, skip starts only in read text,
// end aborts the story that opened it, and the front end's save, load and skip
// entries are disabled.
#include "game/modes/menu_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/modes/screen.h"
#include "game/runtime/game_state.h"
#include "game/runtime/scene_labels.h"
#include "mode_program.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;

// The state one wait of the menu publishes. A hot of -1 means that no button is lit.
struct MenuState {
  int rounds = 0;
  int hot = -1;
  bool saveEnabled = false;
};

class TMenuMode : public CMenuMode {
 public:
  // The base constructor runs first. The reference must outlive the menu, which holds because the
  // fixture owns the observed state.
  TMenuMode(VRN::CScenario* parent, Observed<MenuState>& seen) : CMenuMode(parent), seen_(seen) {}
  int Wait(DWORD milliseconds) override {
    MenuState state = seen_.Get();
    if (milliseconds > 0) ++state.rounds;  // the start's zero wait comes before the body
    state.hot = FirstHot(buttons_);
    state.saveEnabled = buttons_[kSave].IsEnabled();
    // Published before the base class waits, so the user thread can send its input while the menu
    // is still waiting.
    seen_.Publish(state);
    return CMenuMode::Wait(milliseconds);
  }

 private:
  Observed<MenuState>& seen_;
};

// The story scenario the menu opens over.
class TStory : public CBaseScenario {
 public:
  TStory(VRN::CScenario* parent, Observed<MenuState>& seen) : CBaseScenario(parent), seen_(seen) {}
  int Body() override {
    TMenuMode menu(this, seen_);
    menu.Start(0, false, true);
    // A zero wait takes no time but returns nonzero once the story has been aborted, which is how
    // the end button shows up here.
    aborted = Wait(0) != 0;
    return 0;
  }
  bool aborted = false;

 private:
  Observed<MenuState>& seen_;
};

class InGameMenu : public modetest::ModeProgram {
 protected:
  InGameMenu() {
    // The tests find a button's place by passing its CMenuMode constant to InColumn, so the names
    // must stay in the order of those constants.
    directory_.Write(
        "SYSTEM/MENU.PSD",
        test::ButtonsPicture("メニュー", test::Column({"セーブ", "ロード", "スキップ", "消去", "システム", "履歴", "オート", "終了"})));
  }
  // Opens the menu over a story at statement 120 of a_01a, whose read mark is `mark`.
  void OpenMenu(std::uint32_t mark, const std::function<void()>& user) {
    Run(
        [&](CMainScenario& main) {
          GameState& state = GetGameState();
          std::strcpy(state.story.sceneLabel, "a_01a");
          state.story.statement = 120;
          ReadMark(state.system, "a_01a") = mark;
          TStory story(&main, seen_);
          story.Start(0, false, true);
          storyAborted_ = story.aborted;
          skipMode_ = state.skipMode;
          // The game state is global and OpenMenu can run twice in one test, so the flag is copied
          // out and then cleared; otherwise a skip started in one run would still be set in the
          // next.
          state.skipMode = false;
        },
        user);
  }
  MenuState FirstRound() {
    // EXPECT rather than ASSERT, because the function returns a value; after a time-out the caller
    // still gets the latest state.
    EXPECT_TRUE(seen_.WaitFor([](const MenuState& s) { return s.rounds > 0; }));
    return seen_.Get();
  }

  Observed<MenuState> seen_;
  bool storyAborted_ = false;
  bool skipMode_ = false;
};

TEST_F(InGameMenu, OpensOnSaveAndACancelInputClosesItBackIntoTheStory) {
  OpenMenu(0, [&] {
    EXPECT_EQ(FirstRound().hot, CMenuMode::kSave);
    RightClick(test::InColumn(0).Centre());
  });
  EXPECT_FALSE(storyAborted_);
  EXPECT_FALSE(skipMode_);
}

TEST_F(InGameMenu, SkipStartsOnlyInTextReadBefore) {
  OpenMenu(100, [&] {
    FirstRound();
    Click(test::InColumn(CMenuMode::kSkip).Centre());
  });
  EXPECT_FALSE(skipMode_) << "statement 120 lies past the read mark";
  // Without this reset the rounds counted by the first menu would satisfy FirstRound at once, and
  // the click could come before the second menu is up.
  seen_.Publish(MenuState{});
  // The mark at 300 lies beyond statement 120, so the same click now starts the skip.
  OpenMenu(300, [&] {
    FirstRound();
    Click(test::InColumn(CMenuMode::kSkip).Centre());
  });
  EXPECT_TRUE(skipMode_);
}

TEST_F(InGameMenu, EndAbortsTheStoryThatOpenedIt) {
  OpenMenu(0, [&] {
    FirstRound();
    Click(test::InColumn(CMenuMode::kEnd).Centre());
  });
  EXPECT_TRUE(storyAborted_);
}

TEST_F(InGameMenu, TheFrontEndCannotSaveAndOpensWithNothingLit) {
  // Written before the program runs; this profile entry is what makes the menu behave as the front
  // end's.
  WriteProfile("", "DONOTRUN=1\n");
  OpenMenu(0, [&] {
    const MenuState first = FirstRound();
    EXPECT_FALSE(first.saveEnabled);
    EXPECT_EQ(first.hot, -1);
    Press(VK_ESCAPE);
  });
}

}  // namespace
