// The calendar card between two fades to black: the music stops, the month and
// the day show until the player goes on, and the message window comes back as it was.
#include <gtest/gtest.h>

#include <atomic>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "game/shell/stage_fixture.h"
#include "tools/psd/psd_writer.h"

namespace {

// Each layer has a grey of its own, so a single pixel tells which one is drawn.
constexpr unsigned char kMonthLevel = 0x60, kDayLevel = 0x68;

class Calendar : public test::StoryHarness {
 protected:
  Calendar() {
    psdwriter::Document card;
    card.width = 640;
    card.height = 480;
    card.merged.assign(3, psdwriter::Bytes(640 * 480, 0));
    // The days "15" and "29" cover the same square, so showing the wrong one gives 0x70 at its
    // centre instead of 0x68.
    card.layers = {test::SolidLayer(100, 100, 100, 100, kMonthLevel, "7/"),
                   test::SolidLayer(300, 100, 100, 100, 0x70, "15"),
                   test::SolidLayer(300, 100, 100, 100, kDayLevel, "29")};
    directory_.Write("SYSTEM/CALENDAR.PSD", psdwriter::WriteDocument(card));
  }
};

TEST_F(Calendar, ShowsMonthAndDayUntilThePlayerGoesOnThenLeavesBlack) {
  std::atomic<bool> seen{false};
  Play(
      [&](CMainScenario& s) {
        GetGameState().system.effectsOff = 1;
        s.ShowBackground("B-01", "昼", 0, 1, 1);
        s.ShowMessage("地の文。", 0, 0, 0, 24);
        // Only the name is stored, with no sound started; the check below sees whether the card
        // clears it.
        StoreText(GetGameState().story.sounds[0].file, "M01");
        // "0729" has to pick the layers "7/" and "29": the month loses its leading zero.
        EXPECT_EQ(s.ShowCalendar("0729"), 1);
        EXPECT_TRUE(seen) << "the card waited for the player";
        const StoryState& story = GetGameState().story;
        EXPECT_EQ(SavedText(story.sounds[0].file), "") << "the music stopped";
        EXPECT_EQ(SavedText(story.planes[1].file), "");
        EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), 0u);
        EXPECT_TRUE(GetStage().messageWindow[Stage::kPlainWindow].IsVisible()) << "the window shows again";
        EXPECT_FALSE(GetStage().messageWindow[Stage::kNamePlate].IsVisible());
        GetGameState().system.effectsOff = 0;
      },
      [&] {
        // Both pixels must match in one frame. (150, 150) lies in the month's square and (350,
        // 150) in the day's.
        EXPECT_TRUE(WaitForScreen([](const test::Frame& f) {
          return Pixel(f, 150, 150) == test::Grey(kMonthLevel) && Pixel(f, 350, 150) == test::Grey(kDayLevel);
        }));
        // Set before the key is pressed, so a card that returns without waiting finds it still
        // false.
        seen = true;
        Press(VK_RETURN);
      });
}

}  // namespace
