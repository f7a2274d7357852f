// The settings screen: options shown from the system data, volumes followed at
// once (the playing music's too), OK keeping and writing, Cancel restoring the
// data as last written, the front end's rows that cannot change, and stored
// values of any size shown as one of the options.
#include "game/modes/system_mode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/modes/screen.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;
using modetest::Outcome;

// ---- Levels -------------------------------------------------------------------------------

struct LevelCase {
  const char* name;
  int volume;
  int option;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class VolumeLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(VolumeLevelTest, AStoredVolumeShowsAsOneOfElevenOptions) {
  EXPECT_EQ(CSystemMode::OptionOfVolume(GetParam().volume), GetParam().option);
}

// Options lie 1000 apart, so -3500 falls between option 6 (-4000) and option 7 (-3000) and shows
// as 6. Values outside -10000..0 go to the nearer end. INT_MIN and INT_MAX are there because
// shifting or negating them before limiting the range would overflow an int.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeLevelTest,
                         ::testing::Values(LevelCase{"Silent", -10000, 0}, LevelCase{"Full", 0, 10},
                                           LevelCase{"Seven", -3000, 7}, LevelCase{"BetweenRoundsDown", -3500, 6},
                                           LevelCase{"AboveFull", 5000, 10}, LevelCase{"Largest", INT_MAX, 10},
                                           LevelCase{"BelowSilent", -20000, 0}, LevelCase{"Smallest", INT_MIN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse mapping: option 7 gives -10000 + 7 * 1000 = -3000, which the cases above turn back
// into 7.
TEST(VolumeOptionTest, OptionJIsJTenthsOfFullAmplitude) {
  EXPECT_EQ(CSystemMode::VolumeOfOption(0), -10000);
  EXPECT_EQ(CSystemMode::VolumeOfOption(7), -3000);
  EXPECT_EQ(CSystemMode::VolumeOfOption(10), 0);
}

// ---- The screen in the program ------------------------------------------------------------

struct SettingsState {
  int rounds = 0;  // waits of the screen's loop
  // In the order music, voice, effects, the same order as their rows.
  int volumes[3] = {};
  // -1 stands for a row with no option checked. There is one initializer for each of five rows; a
  // further row would start at 0, which reads as its first option being checked.
  int checked[CSystemMode::kRows] = {-1, -1, -1, -1, -1};
  int musicVolume = 0;  // of the music channel's player, within the steps of its attenuation
};

class TSystemMode : public CSystemMode {
 public:
  TSystemMode(VRN::CScenario* parent, Observed<SettingsState>& seen) : CSystemMode(parent), seen_(seen) {}
  // Samples the screen from its own thread at every wait, then lets the real wait run. The test's
  // thread reads only the published copy and never touches the live controls.
  int Wait(DWORD milliseconds) override {
    SettingsState state = seen_.Get();
    if (milliseconds > 0) ++state.rounds;  // the zero waits of the set-up and the start come before the body
    for (int i = 0; i < 3; ++i) state.volumes[i] = GetGameState().system.volumes[i];
    for (int row = 0; row < kRows; ++row) state.checked[row] = CheckedOption(row);
    // Taken from the player itself and not from the system data, so a test can tell a stored
    // volume from one that has reached the sound.
    state.musicVolume = GetStage().channels[0].GetLinearVolume();
    seen_.Publish(state);
    return CSystemMode::Wait(milliseconds);
  }

 private:
  Observed<SettingsState>& seen_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which then fails the comparison with a whole SystemData.
std::vector<char> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Compares the object as raw memory, so a change in any field shows, including fields the screen
// has no row for.
std::vector<char> Bytes(const SystemData& data) {
  const char* bytes = reinterpret_cast<const char*>(&data);
  return std::vector<char>(bytes, bytes + sizeof data);
}

class SettingsScreen : public modetest::ModeProgram {
 protected:
  // The pictures and SAVE00.DAT are written in the constructor, before any program runs. Row
  // numbers start at 0 but the picture names at 1, so row 0 is SYSTEM1.PSD.
  SettingsScreen() {
    directory_.Write("SYSTEM/SYSTEM.PSD", test::SettingsPicture());
    for (int row = 0; row < CSystemMode::kRows; ++row)
      directory_.Write("SYSTEM/SYSTEM" + std::to_string(row + 1) + ".PSD", test::SettingRowPicture(row));
    // These volumes show as options 8, 5 and 10, and the tests count on them. stored_ stays
    // untouched afterwards, as the reference for what the file held at the start.
    stored_ = std::make_unique<SystemData>();
    stored_->volumes[0] = -2000;
    stored_->volumes[1] = -5000;
    stored_->volumes[2] = 0;
    directory_.Write("SAVE00.DAT", std::string(reinterpret_cast<const char*>(stored_.get()), sizeof *stored_));
  }

  // Runs the screen the way the menus open it; `before` runs first on the main scenario's thread.
  Outcome Open(const std::function<void()>& user, const std::function<void(CMainScenario&)>& before = nullptr) {
    return Run(
        [&](CMainScenario& main) {
          if (before) before(main);
          TSystemMode screen(&main, seen_);
          RunScreen(main, screen);
          // Read once the screen has closed but before the program ends, so it tells what closing
          // the screen did to the music.
          musicPlayingAfter_ = GetStage().channels[0].IsPlaying();
        },
        user);
  }
  // A failed ASSERT leaves only this function, so the calling test goes on with its next clicks.
  // The state printed is fetched again after the wait and may be newer than the one that was last
  // tested.
  void WaitFor(const std::function<bool(const SettingsState&)>& state) {
    const bool reached = seen_.WaitFor(state);
    const SettingsState s = seen_.Get();
    ASSERT_TRUE(reached) << "music " << s.musicVolume << ", rounds " << s.rounds << ", volumes " << s.volumes[0] << " "
                         << s.volumes[1] << " " << s.volumes[2] << ", checked " << s.checked[0] << s.checked[1] << " "
                         << s.checked[2] << " " << s.checked[3] << " " << s.checked[4];
  }
  void ClickOption(int row, int option) { Click(test::SettingOption(row, option).Centre()); }

  std::unique_ptr<SystemData> stored_;
  Observed<SettingsState> seen_;
  bool musicPlayingAfter_ = false;
};

TEST_F(SettingsScreen, TheOptionsShowTheStoredSettings) {
  Open([&] {
    WaitFor([](const SettingsState& s) { return s.rounds > 0; });
    const SettingsState s = seen_.Get();
    EXPECT_EQ(s.checked[CSystemMode::kSpeedRow], 0);
    EXPECT_EQ(s.checked[CSystemMode::kMusicRow], 8);
    EXPECT_EQ(s.checked[CSystemMode::kVoiceRow], 5);
    EXPECT_EQ(s.checked[CSystemMode::kEffectRow], 10);
    EXPECT_EQ(s.checked[CSystemMode::kScreenEffectsRow], 0);
    Press(VK_ESCAPE);
  });
  // A missing picture or layer would be reported in a message box, so an empty list means the
  // screen found all it asked for.
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

// The controls are drawn into the screen picture while it is still out of the
// stage: the first frame already shows them, not only once one changes its look.
TEST_F(SettingsScreen, TheFirstFrameShowsLabelsOptionsOkAndCancel) {
  Open([&] {
    WaitFor([](const SettingsState& s) { return s.rounds > 0; });
    // One copy of the frame serves all the comparisons, so every control is judged at the same
    // moment.
    const std::vector<std::uint32_t> frame = Screen();
    // The options picked here are ones the stored settings leave unchecked: the message row has 0
    // checked and the music row 8. A checked option would not have to show the normal look.
    const std::pair<const char*, test::Box> controls[] = {
        {"label of the message row", test::SettingLabel(CSystemMode::kSpeedRow)},
        {"fast messages", test::SettingOption(CSystemMode::kSpeedRow, 1)},
        {"music 3", test::SettingOption(CSystemMode::kMusicRow, 3)},
        {"OK", test::kSettingOk},
        {"Cancel", test::kSettingCancel}};
    for (const auto& [name, box] : controls) EXPECT_EQ(Pixel(frame, box.Centre()), test::NormalLook()) << name;
    Press(VK_ESCAPE);
  });
}

TEST_F(SettingsScreen, CancelAfterChangingEveryRowLeavesTheSystemDataAsLastWritten) {
  const Outcome outcome = Open([&] {
    WaitFor([](const SettingsState& s) { return s.rounds > 0; });
    ClickOption(CSystemMode::kSpeedRow, 1);
    ClickOption(CSystemMode::kMusicRow, 7);
    ClickOption(CSystemMode::kVoiceRow, 3);
    ClickOption(CSystemMode::kEffectRow, 0);
    ClickOption(CSystemMode::kScreenEffectsRow, 1);
    // All five changes must have arrived before Cancel is clicked, or there would be little to
    // restore. Options 7, 3 and 0 become -3000, -7000 and -10000; the two rows without a volume
    // are watched through their checked option.
    WaitFor([](const SettingsState& s) {
      return s.volumes[0] == -3000 && s.volumes[1] == -7000 && s.volumes[2] == -10000 && s.checked[0] == 1 &&
             s.checked[4] == 1;
    });
    Click(test::kSettingCancel.Centre());
  });
  EXPECT_TRUE(outcome.returned);
  const GameState& state = GetGameState();
  // Three copies have to agree with the original: the live data, the copy of what was last
  // written, and the file on disk.
  EXPECT_EQ(Bytes(state.system), Bytes(*stored_));
  EXPECT_EQ(Bytes(state.systemWritten), Bytes(*stored_));
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE00.DAT")), Bytes(*stored_));
}

TEST_F(SettingsScreen, OkKeepsEveryRowAndWritesSave00) {
  const Outcome outcome = Open([&] {
    WaitFor([](const SettingsState& s) { return s.rounds > 0; });
    ClickOption(CSystemMode::kSpeedRow, 1);
    ClickOption(CSystemMode::kScreenEffectsRow, 1);
    ClickOption(CSystemMode::kMusicRow, 7);
    WaitFor([](const SettingsState& s) { return s.volumes[0] == -3000 && s.checked[0] == 1 && s.checked[4] == 1; });
    Click(test::kSettingOk.Centre());
  });
  EXPECT_TRUE(outcome.returned);
  const SystemData& system = GetGameState().system;
  EXPECT_EQ(system.messageSpeed, 1u);
  EXPECT_EQ(system.effectsOff, 1u);
  EXPECT_EQ(system.volumes[0], -3000);
  // Compared with the live data and not with stored_, since three rows have changed. The checks
  // above make sure that the live data holds the new values.
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE00.DAT")), Bytes(system));
}

TEST_F(SettingsScreen, TheFrontEndCannotChangeVoicesOrEffectsAndWritesNothing) {
  // The profile has to be there before Open starts the program, which then runs as the front end.
  WriteProfile("", "DONOTRUN=1\n");
  const Outcome outcome = Open([&] {
    WaitFor([](const SettingsState& s) { return s.rounds > 0; });
    ClickOption(CSystemMode::kVoiceRow, 3);
    ClickOption(CSystemMode::kEffectRow, 3);
    // A volume that stays the same proves nothing until the clicks on it have been handled. Input
    // is taken in order, so once the music reaches -5000 the two earlier clicks have had their
    // turn.
    ClickOption(CSystemMode::kMusicRow, 5);  // taken after the two before it
    WaitFor([](const SettingsState& s) { return s.volumes[0] == -5000; });
    Click(test::kSettingOk.Centre());
  });
  EXPECT_TRUE(outcome.returned);
  const SystemData& system = GetGameState().system;
  EXPECT_EQ(system.volumes[1], -5000);
  EXPECT_EQ(system.volumes[2], 0);
  // The music row did change in memory, from -2000 to -5000, so a write on OK would make the file
  // differ from stored_.
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE00.DAT")), Bytes(*stored_)) << "the front end writes no system data";
}

TEST_F(SettingsScreen, TheMusicFollowsItsVolumeAtOnceAndStopsWhenSilencedOnClosing) {
  directory_.MakeDirectory("BGM");
  // PlayMusic is given "M01" below, and the track has to lie at BGM/M01.WMA for it to be found.
  std::filesystem::copy_file(std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-1000-6s.wma",
                             directory_.Host("BGM/M01.WMA"));
  const Outcome outcome = Open(
      [&] {
        // The player keeps its volume in coarser steps than the setting, so -2020 to -1980 counts
        // as -2000.
        WaitFor([](const SettingsState& s) { return s.rounds > 0 && std::abs(s.musicVolume + 2000) <= 20; });
        ClickOption(CSystemMode::kMusicRow, 7);
        // Asks for both the stored value and the player's in the same snapshot, while the screen
        // is still open: the music must not wait for OK.
        WaitFor([](const SettingsState& s) { return s.volumes[0] == -3000 && std::abs(s.musicVolume + 3000) <= 20; });
        ClickOption(CSystemMode::kMusicRow, 0);
        // Only the stored value is awaited here. That the music has stopped is checked after
        // closing, through musicPlayingAfter_.
        WaitFor([](const SettingsState& s) { return s.volumes[0] == -10000; });
        Click(test::kSettingOk.Centre());
      },
      [](CMainScenario& main) { EXPECT_TRUE(main.PlayMusic("M01", 1, 1, 1)); });
  // PlayMusic runs before the screen opens, and its own check makes sure that there was music to
  // stop.
  EXPECT_TRUE(outcome.returned);
  EXPECT_FALSE(musicPlayingAfter_);
}

}  // namespace
