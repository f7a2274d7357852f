// The start menu: the load button lit by a save, the sound room locked until a
// staff roll has been seen, exit ending the program, and the set-up front end
// that opens its read-me at once and from its button, reporting a missing one.
#include "game/modes/start_menu_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/modes/screen.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;

struct MenuState {
  int rounds = 0;
  int hot = -1;
  bool soundRoomEnabled = false;
  bool soundRoomLooksDisabled = false;
  bool musicPlaying = false;
};

class TStartMenuMode : public CStartMenuMode {
 public:
  TStartMenuMode(VRN::CScenario* parent, Observed<MenuState>& seen) : CStartMenuMode(parent), seen_(seen) {}
  int Wait(DWORD milliseconds) override {
    MenuState state = seen_.Get();
    if (milliseconds > 0) ++state.rounds;  // the start's zero wait comes before the body
    state.hot = FirstHot(buttons_);
    state.soundRoomEnabled = buttons_[kSoundRoom].IsEnabled();
    state.soundRoomLooksDisabled = buttons_[kSoundRoom].GetState() & VRN::CLayerControlButton::kDisabled;
    state.musicPlaying = GetStage().channels[0].IsPlaying();
    seen_.Publish(state);
    return CStartMenuMode::Wait(milliseconds);
  }

 private:
  Observed<MenuState>& seen_;
};

class StartMenu : public modetest::ModeProgram {
 protected:
  StartMenu() {
    directory_.Write("SYSTEM/START.PSD",
                     test::ButtonsPicture("タイトル", test::Column({"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "2-2",
                                                                    "2-3", "2-4", "2-5", "2-6"})));
  }

  // Runs the menu until the user is done; `ended` tells whether the program was told to end.
  void OpenMenu(const std::function<void()>& user) {
    Run(
        [&](CMainScenario& main) {
          {
            TStartMenuMode menu(&main, seen_);
            menu.Start(0, false, true);
          }
          ended_ = main.Wait(0) != 0;
        },
        user);
  }
  MenuState FirstRound() {
    EXPECT_TRUE(seen_.WaitFor([](const MenuState& s) { return s.rounds > 0; }));
    return seen_.Get();
  }
  void WriteSystemData(const SystemData& system) {
    directory_.Write("SAVE00.DAT", std::string(reinterpret_cast<const char*>(&system), sizeof system));
  }

  Observed<MenuState> seen_;
  bool ended_ = false;
};

struct SaveCase {
  const char* name;
  std::vector<std::string> files;
  int hot;
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class StartMenuSaves : public StartMenu, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(StartMenuSaves, TheLoadButtonIsLitWhenOneOfTheFirstNineSlotsIsSaved) {
  for (const std::string& file : GetParam().files) directory_.Write(file, std::string(16, 'x'));
  OpenMenu([&] {
    EXPECT_EQ(FirstRound().hot, GetParam().hot);
    Click(test::InColumn(5).Centre());
  });
  EXPECT_TRUE(ended_) << "exit ends the program";
}

INSTANTIATE_TEST_SUITE_P(Slots, StartMenuSaves,
                         ::testing::Values(SaveCase{"NoSave", {}, -1}, SaveCase{"Slot3", {"SAVE03.DAT"}, 1},
                                           SaveCase{"OnlySlot10IsNotLookedAt", {"SAVE10.DAT"}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartMenu, TheSoundRoomOpensOnlyAfterAStaffRollHasBeenKept) {
  OpenMenu([&] {
    const MenuState locked = FirstRound();
    EXPECT_FALSE(locked.soundRoomEnabled);
    EXPECT_TRUE(locked.soundRoomLooksDisabled) << "a locked button has a look of its own";
    EXPECT_EQ(Pixel(Screen(), test::InColumn(CStartMenuMode::kSoundRoom).Centre()), test::Grey(40))
        << "the disabled look draws nothing over the menu picture";
    Press(VK_ESCAPE);  // the menu takes no cancel: only its exit ends it
    Click(test::InColumn(5).Centre());
  });
  auto system = std::make_unique<SystemData>();
  system->lastingFlags[0] = 1;
  WriteSystemData(*system);
  seen_.Publish(MenuState{});
  OpenMenu([&] {
    const MenuState open = FirstRound();
    EXPECT_TRUE(open.soundRoomEnabled);
    EXPECT_FALSE(open.soundRoomLooksDisabled);
    EXPECT_NE(Pixel(Screen(), test::InColumn(CStartMenuMode::kSoundRoom).Centre()), test::Grey(40));
    Click(test::InColumn(5).Centre());
  });
}

TEST_F(StartMenu, TheMenusMusicComesBackAfterTheSoundRoomPlayedATrack) {
  // The menu's M20 is there; the room's track 5 is not, so playing it stops the music.
  test::WriteSoundRoom(directory_);
  auto system = std::make_unique<SystemData>();
  system->lastingFlags[0] = 1;
  WriteSystemData(*system);
  backend::headless::Instance().TakeShownMessageBoxes();
  OpenMenu([&] {
    ASSERT_TRUE(seen_.WaitFor([](const MenuState& s) { return s.rounds > 0 && s.musicPlaying; }));
    Click(test::InColumn(CStartMenuMode::kSoundRoom).Centre());
    // Track 5 lies where the menu has nothing: a click there counts once the room is up.
    const DWORD start = GetTickCount();
    while (backend::headless::Instance().TakeShownMessageBoxes().empty() && GetTickCount() - start < 30000) {
      Click(test::TrackBox(5).Centre());
      Sleep(50);  // one try a few frames, not a flood of input
    }
    ASSERT_LT(GetTickCount() - start, 30000u) << "the room played its track";
    const int roundsBefore = seen_.Get().rounds;
    Press(VK_ESCAPE);
    EXPECT_TRUE(seen_.WaitFor([&](const MenuState& s) { return s.rounds > roundsBefore && s.musicPlaying; }));
    Click(test::InColumn(5).Centre());
  });
}

TEST_F(StartMenu, TheFrontEndReportsAMissingReadMeOnSetUpAndAgainFromItsButton) {
  WriteProfile("", "DONOTRUN=1\n");
  std::vector<backend::MessageBoxRequest> boxes;
  // The report is modal: a click while it is up goes nowhere.
  auto waitForBoxes = [&boxes](std::size_t count) {
    const DWORD start = GetTickCount();
    while (boxes.size() < count && GetTickCount() - start < 30000) {
      for (auto& box : backend::headless::Instance().TakeShownMessageBoxes()) boxes.push_back(box);
      Sleep(1);
    }
  };
  OpenMenu([&] {
    FirstRound();
    waitForBoxes(1);
    Click(test::InColumn(9).Centre());  // "2-5": the read-me
    waitForBoxes(2);
    Close();
  });
  EXPECT_TRUE(ended_);
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) EXPECT_NE(box.text.find("README.TXT"), std::string::npos) << box.text;
}

}  // namespace
