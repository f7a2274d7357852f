// The speaker table the game and storyc share: searched in order, so each
// speaker must be found by his own prefix; a speaker counts as on stage with
// his own picture only; every plate fits the name plate's one line; the voiced
// ones each keep a counter of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "demo/cast.h"
#include "demo/layout.h"
#include "demo/story/speakers.h"

namespace {

TEST(SpeakerTable, EverySpeakerIsFoundByHisOwnPrefix) {
  EXPECT_EQ(std::size(demo::kSpeakers), 25u);
  for (const demo::Speaker& speaker : demo::kSpeakers)
    EXPECT_EQ(demo::FindSpeaker(std::string(speaker.prefix) + "……」"), &speaker)
        << speaker.stageKey << ": an earlier prefix begins this one";
}

TEST(SpeakerTable, OnStageOnlyWithHisOwnPicture) {
  for (const demo::Speaker& speaker : demo::kSpeakers) {
    const std::string_view key = speaker.stageKey;
    EXPECT_TRUE(key.size() == 2 || key.size() == 3) << key;
    for (const demo::Character& c : demo::kCast) {
      const bool own = std::string(c.name) + "「" == speaker.prefix;
      EXPECT_EQ((std::string(c.key) + "01").starts_with(key), own) << key << " and the picture " << c.key << "01";
    }
  }
}

// The name text wraps, and so loses the plate's only line, once a character
// leaves no free cell after it.
TEST(SpeakerTable, EveryPlateFitsTheNamePlate) {
  const std::size_t cells = demo::layout::kNameText.width / demo::layout::kCellWidth;
  for (const demo::Speaker& speaker : demo::kSpeakers)
    EXPECT_LT(std::strlen(speaker.plate) + 1, cells) << speaker.stageKey;
}

TEST(SpeakerTable, TheHeroinesAloneAreVoicedEachWithHerOwnCounter) {
  std::set<int> slots;
  for (const demo::Speaker& speaker : demo::kSpeakers) {
    const bool voiced = *speaker.voice != '\0';
    EXPECT_EQ(speaker.voiceSlot >= 0, voiced) << speaker.stageKey;
    if (voiced) {
      EXPECT_TRUE(slots.insert(speaker.voiceSlot).second) << speaker.stageKey << " shares a counter";
    }
    EXPECT_LE(speaker.voiceSlot, 4) << speaker.stageKey;
  }
  EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
