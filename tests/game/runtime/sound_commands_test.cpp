// The sound commands on the stage's channels: what each records, the
// same-sound test, the fade-out before a replacement (none while skipping), music fading in, muted
// channels, voices found by character, folder and number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"

namespace {

class SoundCommands : public test::StoryHarness {
 protected:
  SoundCommands() {
    const std::filesystem::path sounds = ORVANE_TEST_SOUNDS;
    // The six-second tone stands in for three sounds so that they are still playing when a test
    // asks; the folders and names are those the commands build from their arguments.
    for (const char* place : {"BGM/M01.WMA", "SE/SE02.WMA", "VOICE/QUILBE/A-01A/001.WMA"})
      Copy(sounds / "tone-1000-6s.wma", place);
    Copy(sounds / "tone-440-2s.wma", "BGM/M02.WMA");
  }
  void Copy(const std::filesystem::path& from, const std::string& to) {
    // copy_file does not create folders, so the parents are made first.
    std::filesystem::create_directories(std::filesystem::path(directory_.Host(to)).parent_path());
    std::filesystem::copy_file(from, directory_.Host(to));
  }
  // Channel 0 carries the music, 1 the voice and 2 the sound effects; the records in the story
  // block use the same numbers. A linear volume of 0 is full, and lower values are quieter.
  static VRN::CWMAudioPlayer& Channel(int c) { return GetStage().channels[c]; }
  static const SoundRecord& Record(int c) { return GetGameState().story.sounds[c]; }
};

TEST_F(SoundCommands, MusicPlaysOnceRecordedThenCrossFadesAndStops) {
  Play([](CMainScenario& s) {
    EXPECT_TRUE(s.PlayMusic("M01", 1, 1, 1));
    EXPECT_TRUE(Channel(0).IsPlaying());
    EXPECT_EQ(Channel(0).GetLinearVolume(), 0) << "nothing played before: full volume at once";
    EXPECT_EQ(SavedText(Record(0).file), "M01");
    EXPECT_EQ(SavedText(Record(0).directory), "BGM");
    EXPECT_EQ(GetGameState().story.soundLoops[0], 1u);
    EXPECT_FALSE(s.PlayMusic("M01", 1, 1, 1)) << "the same track goes on";
    EXPECT_TRUE(Channel(0).IsPlaying());

    // The command itself waits for the old track's fade, so the time it takes can be measured.
    // 1800 ms leaves some room below the two seconds for the timer's steps.
    const DWORD start = GetTickCount();
    EXPECT_TRUE(s.PlayMusic("M02", 1, 1, 1));
    EXPECT_GE(GetTickCount() - start, 1800u) << "the old track fades out for two seconds first";
    EXPECT_LT(Channel(0).GetLinearVolume(), -5000) << "the new one starts silent and fades in";
    // The fade-in goes on after PlayMusic has returned, so the full volume can be checked only
    // after waiting for it, ten seconds at most.
    EXPECT_TRUE(Channel(0).WaitFade(10000));
    EXPECT_EQ(Channel(0).GetLinearVolume(), 0);

    // A null name stops the channel and also empties its record, so a save made now would not
    // bring the track back.
    EXPECT_FALSE(s.PlayMusic(nullptr, 1, 1, 1));
    EXPECT_FALSE(Channel(0).IsPlaying());
    EXPECT_EQ(SavedText(Record(0).file), "");
  });
}

// Fast-forwarding must not stall for seconds at every change of music.
TEST_F(SoundCommands, WhileSkippingTheOldSoundStopsWithoutAFade) {
  Play([](CMainScenario& s) {
    GetGameState().skipMode = true;
    EXPECT_TRUE(s.PlayMusic("M01", 1, 1, 1));
    DWORD start = GetTickCount();
    EXPECT_TRUE(s.PlayMusic("M02", 1, 1, 1));
    EXPECT_LT(GetTickCount() - start, 1000u) << "no two-second fade-out";
    EXPECT_TRUE(Channel(0).IsPlaying());
    EXPECT_EQ(SavedText(Record(0).file), "M02");
    // M02 has only just started, so this also checks that a stop does not wait for a fade that is
    // still running.
    start = GetTickCount();
    EXPECT_FALSE(s.PlayMusic(nullptr, 1, 1, 1)) << "no wait for the new track's fade-in either";
    EXPECT_LT(GetTickCount() - start, 1000u) << "no three-second fade-out";
    EXPECT_FALSE(Channel(0).IsPlaying());
    GetGameState().skipMode = false;
  });
}

TEST_F(SoundCommands, EffectsAreToldApartByCaseAndVoicesCountFromOne) {
  Play([](CMainScenario& s) {
    EXPECT_TRUE(s.PlaySoundEffect("SE02", 0, 1, 1));
    // The same-sound test compares names exactly, while the file is found whatever the case; so
    // the lower-case name counts as a change and starts the sound again.
    EXPECT_TRUE(s.PlaySoundEffect("se02", 0, 1, 1)) << "the same file, but another name";
    EXPECT_EQ(GetGameState().story.soundLoops[2], 0u);

    // The number passed is 0 and the file is 001. Character, folder and number are joined with
    // backslashes into one recorded name, and VOICE is kept apart as the directory.
    EXPECT_TRUE(s.PlayVoice("QUILBE", "A-01A", 0, 1, 1));
    EXPECT_EQ(SavedText(Record(1).file), "QUILBE\\A-01A\\001");
    EXPECT_EQ(SavedText(Record(1).directory), "VOICE");
    EXPECT_FALSE(s.PlayVoice("QUILBE", "", 3, 0, 1)) << "no folder: the voice stops";
    EXPECT_FALSE(Channel(1).IsPlaying());
    EXPECT_EQ(SavedText(Record(1).file), "");
  });
}

TEST_F(SoundCommands, AMutedChannelOrAMissingFilePlaysNothingButIsRecorded) {
  Play([](CMainScenario& s) {
    // -10000 mutes the channel: the command answers false, yet the record is written all the same.
    GetGameState().system.volumes[0] = -10000;
    EXPECT_FALSE(s.PlayMusic("M01", 1, 1, 1));
    EXPECT_FALSE(Channel(0).IsPlaying());
    EXPECT_EQ(SavedText(Record(0).file), "M01") << "it comes back after a load once the volume is up";
    GetGameState().system.volumes[0] = 0;

    EXPECT_FALSE(s.PlaySoundEffect("SE99", 0, 0, 1));
    EXPECT_FALSE(Channel(2).IsPlaying());
    EXPECT_EQ(SavedText(Record(2).file), "SE99");

    // Channels run from 0 to 31, so both neighbours of that range must be refused.
    EXPECT_FALSE(s.PlaySound(32, 0, 1, "SE", "SE02", nullptr, 0));
    EXPECT_FALSE(s.PlaySound(-1, 0, 1, "SE", "SE02", nullptr, 0));
  });
}

TEST_F(SoundCommands, ChannelsAboveTheSettingsPlayAtFullVolume) {
  Play([](CMainScenario& s) {
    // 0xFFFFD8F0 read as a signed number is -10000. Code that looked up volumes[31] would find
    // this mark, take channel 31 for muted and return false; the channel has no setting and must
    // play at 0.
    GetGameState().system.sharedReadMark = 0xFFFFD8F0;  // -10000 where a 32nd setting would lie
    EXPECT_TRUE(s.PlaySound(31, 0, 0, "SE", "SE02", nullptr, 0));
    EXPECT_EQ(Channel(31).GetLinearVolume(), 0);
    EXPECT_FALSE(s.PlaySound(31, 0, 0, nullptr, nullptr, nullptr, 0));
  });
}

}  // namespace
