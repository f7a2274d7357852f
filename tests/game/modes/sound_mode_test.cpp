// The sound room: the playing track is checked on entry, and a track button
// plays the track it names.
#include "game/modes/sound_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;

struct TrackCase {
  const char* name;
  const char* file;
  int track;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a case fails,
// where it would otherwise dump the struct's bytes.
void PrintTo(const TrackCase& c, std::ostream* out) { *out << c.name; }

class TrackOfFileTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackOfFileTest, TheDigitsWithoutMNameATrackOfOneToTwentyTwo) {
  EXPECT_EQ(CSoundMode::TrackOfFile(GetParam().file), GetParam().track);
}

// Results are held to 1..22: an empty name and "M00" give 1, "M23" gives 22, and a digit string
// too long for an int must also end at 22 instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Files, TrackOfFileTest,
                         ::testing::Values(TrackCase{"Title", "M20", 20}, TrackCase{"LowerCase", "m07", 7},
                                           TrackCase{"Nothing", "", 1}, TrackCase{"Zero", "M00", 1},
                                           TrackCase{"PastTheLast", "M23", 22},
                                           TrackCase{"EndlessDigits", "M99999999999999999999", 22}),
                         [](const auto& info) { return std::string(info.param.name); });

// A snapshot handed from the room's thread to the test's. checked is a zero-based button index, so
// track 20 reads as 19, and -1 means that no button is checked.
struct RoomState {
  int rounds = 0;
  int checked = -1;
  bool playing = false;  // the music channel
};

class TSoundMode : public CSoundMode {
 public:
  TSoundMode(VRN::CScenario* parent, Observed<RoomState>& seen) : CSoundMode(parent), seen_(seen) {}
  // The room's own loop calls this, so the buttons and the channel are sampled between its steps
  // and published before the real wait starts. Beginning from the last snapshot carries rounds
  // forward.
  int Wait(DWORD milliseconds) override {
    RoomState state = seen_.Get();
    if (milliseconds > 0) ++state.rounds;  // the start's zero wait comes before the body
    state.checked = -1;
    for (int k = 0; k < kTracks && state.checked < 0; ++k)
      if (tracks_[k].GetState() & VRN::CLayerControlButton::kChecked) state.checked = k;
    state.playing = GetStage().channels[0].IsPlaying();
    seen_.Publish(state);
    return CSoundMode::Wait(milliseconds);
  }

 private:
  Observed<RoomState>& seen_;
};

class SoundRoom : public modetest::ModeProgram {
 protected:
  SoundRoom() { test::WriteSoundRoom(directory_); }
  Observed<RoomState> seen_;
};

TEST_F(SoundRoom, EnteringWhileM20PlaysChecksTrack20AndATrackButtonPlaysItsTrack) {
  std::string recordedAfter;
  Run(
      [&](CMainScenario& main) {
        // M20 must be playing and recorded before the room is built, because the check on entry
        // depends on it.
        main.PlaySound(0, 1, 1, "BGM", "M20", nullptr, 1);
        {
          TSoundMode room(&main, seen_);
          room.Start(0, false, true);
        }
        // Read after the inner scope has destroyed the room, so anything its closing changed would
        // show here too.
        recordedAfter = std::string(SavedText(GetGameState().story.sounds[0].file));
      },
      [&] {
        ASSERT_TRUE(seen_.WaitFor([](const RoomState& s) { return s.rounds > 0; }));
        EXPECT_EQ(seen_.Get().checked, 19);
        EXPECT_TRUE(seen_.Get().playing);
        Click(test::TrackBox(5).Centre());
        // M20 fades out for M05, which is not there.
        ASSERT_TRUE(seen_.WaitFor([](const RoomState& s) { return s.checked == 4 && !s.playing; }));
        Press(VK_ESCAPE);
      });
  EXPECT_EQ(recordedAfter, "M20") << "the sound room records nothing";
  // Exactly one box means that only the missing M05.WMA was reported, and nothing about the room's
  // picture or M20.
  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("M05.WMA"), std::string::npos) << boxes[0].text;
}

}  // namespace
