// The picture commands on the real stage: what each plane shows after a
// command, with its transition or without, what the plane records keep, and
// the error paths of a missing file or layer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "platform/backend/headless/headless.h"

namespace {

using test::Grey;

class StagePictures : public test::StoryHarness {
 protected:
  // Background, character, a cross-faded night, a new expression revealed, the character gone.
  static void Sequence(CMainScenario& s, std::vector<test::Frame>& frames) {
    // Adds four frames, one after each state worth comparing; the first background gets none
    // because the character follows at once. Each call answers 1 because the picture changes. A
    // null character takes the figure away.
    EXPECT_EQ(s.ShowBackground("B-01", "昼", 3, 1, 1), 1);
    EXPECT_EQ(s.ShowCharacter("QUI01", "通常", 3, 1, 1), 1);
    frames.push_back(Screen());
    EXPECT_EQ(s.ShowBackground("B-01", "夜", 1, 1, 1), 1);
    frames.push_back(Screen());
    EXPECT_EQ(s.ShowCharacter("QUI01", "笑顔", 3, 1, 1), 1);
    frames.push_back(Screen());
    EXPECT_EQ(s.ShowCharacter(nullptr, nullptr, 2, 1, 1), 1);
    frames.push_back(Screen());
  }
};

// Runs the same sequence twice in one program, first with transitions and then with effectsOff
// set, so both lists of frames come from the same stage. The second run starts from the night
// background left by the first, which its first call replaces.
TEST_F(StagePictures, TransitionsEndOnTheFramesOfInstantChanges) {
  std::vector<test::Frame> animated, instant;
  Play([&](CMainScenario& s) {
    Sequence(s, animated);
    GetGameState().system.effectsOff = 1;
    Sequence(s, instant);
    GetGameState().system.effectsOff = 0;
  });
  ASSERT_EQ(animated.size(), 4u);
  ASSERT_EQ(instant.size(), 4u);
  // What the figure's point shows after each step: the figure, the figure over the new night, the
  // smile, and at last the bare night behind it. The second table is the same for a point the
  // figure never covers.
  const std::uint32_t figures[] = {Grey(test::kFigureLevel), Grey(test::kFigureLevel), Grey(test::kSmileLevel),
                                   Grey(test::kNightLevel)};
  const std::uint32_t grounds[] = {Grey(test::kDayLevel), Grey(test::kNightLevel), Grey(test::kNightLevel),
                                   Grey(test::kNightLevel)};
  // Stops before the fourth step, where the two runs may differ by one level at the figure; that
  // step is checked on its own below.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(animated[i] == instant[i]) << "step " << i;
    EXPECT_EQ(Pixel(animated[i], test::kFigureX, test::kFigureY), figures[i]) << "step " << i;
    EXPECT_EQ(Pixel(animated[i], test::kOpenX, test::kOpenY), grounds[i]) << "step " << i;
  }
  // A fade-out leaves its last frame, the figure drawn at opacity 0, which the
  // blend rounds one level below the background until the next repaint.
  const int faded = static_cast<int>(Pixel(animated[3], test::kFigureX, test::kFigureY) & 0xFF);
  EXPECT_NEAR(faded, test::kNightLevel, 1);
  EXPECT_EQ(Pixel(instant[3], test::kFigureX, test::kFigureY), figures[3]);
  const StoryState& story = GetGameState().story;
  EXPECT_EQ(SavedText(story.planes[0].layer), "夜");
  EXPECT_EQ(SavedText(story.planes[0].directory), "BG");
  // The record keeps the transition of the last background command, the 1 that came with the night
  // picture.
  EXPECT_EQ(story.planeTransitions[0], 1);
  EXPECT_EQ(SavedText(story.planes[1].file), "");
  EXPECT_EQ(GetGameState().system.gallerySeen[0], 1) << "QUI01 is the gallery's first entry, any expression";
  // The references keep the loop from copying the layers. The cast is there because GetImage is
  // called on a layer that is otherwise only read here.
  for (const VRN::CLayerControlAnimator& scratch :
       {std::cref(GetStage().planes[0][2]), std::cref(GetStage().planes[1][3])}) {
    EXPECT_FALSE(scratch.IsVisible());
    EXPECT_FALSE(const_cast<VRN::CLayerControlAnimator&>(scratch).GetImage()->IsValid()) << "scratch layers end empty";
  }
  EXPECT_FALSE(GetGameState().clickCompletes);
}

TEST_F(StagePictures, TheSamePictureIsSkippedOnlyWhenAsked) {
  Play([&](CMainScenario& s) {
    EXPECT_EQ(s.ShowBackground("B-01", "昼", 0, 1, 1), 1);
    // The fourth argument asks for the same-picture test: with 1 an unchanged picture answers 0
    // and nothing is drawn, with 0 it is shown again and answers 1. The transition does not count
    // as a difference, since here it is 3 after 0.
    EXPECT_EQ(s.ShowBackground("B-01", "昼", 3, 1, 1), 0);
    EXPECT_EQ(s.ShowBackground("B-01", "昼", 3, 0, 1), 1);
    // Planes run from 0 to 31; the numbers on either side answer 0, and the day picture stays on
    // the screen.
    EXPECT_EQ(s.ShowPicture(32, 0, 1, "BG", "B-01", "夜", 0), 0);
    EXPECT_EQ(s.ShowPicture(-1, 0, 1, "BG", "B-01", "夜", 0), 0);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kDayLevel));
  });
}

TEST_F(StagePictures, AnEventClearsTheBackgroundAndItsRecord) {
  Play([&](CMainScenario& s) {
    s.ShowBackground("B-01", "昼", 3, 1, 1);
    s.ShowCharacter("QUI01", "通常", 3, 1, 1);
    EXPECT_EQ(s.ShowEvent("E-01", "01", 3, 1, 1), 1);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kEventLevel));
    // The event empties the background's record as well as its plane, so a save made now does not
    // name a background that is no longer shown.
    EXPECT_EQ(SavedText(GetGameState().story.planes[0].file), "");
    EXPECT_EQ(GetGameState().system.gallerySeen[2], 1) << "E-01 layer 01";
    EXPECT_EQ(GetGameState().system.gallerySeen[3], 0) << "E-01 layer 02 unlocks on its own";
    // Taking the character away also removes the event, and since the background went when the
    // event came, nothing is left but black.
    s.ShowCharacter(nullptr, nullptr, 0, 1, 1);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), 0u) << "the event gone, the stage is black";
    EXPECT_EQ(s.ShowBackground("B-01", "夜", 3, 1, 1), 1);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kNightLevel));
  });
}

TEST_F(StagePictures, AMissingLayerAsksRetryGivesUpIgnoreTakesTheMergedImage) {
  Play([&](CMainScenario& s) {
    s.ShowBackground("B-01", "昼", 0, 1, 1);
    // One answer for each of the next two commands, used in order: Retry goes to the missing
    // morning layer, Ignore to the missing evening layer.
    backend::headless::Instance().ScriptMessageBoxAnswers({IDRETRY, IDIGNORE});
    // In this box Retry does not repeat the step: the command gives up with 0 and the day picture
    // stays. The count of two boxes after the run confirms that neither answer led to another
    // question.
    EXPECT_EQ(s.ShowBackground("B-01", "朝", 3, 1, 1), 0);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kDayLevel)) << "Retry: the stage as it was";
    EXPECT_EQ(s.ShowBackground("B-01", "夕方", 3, 1, 1), 1);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), 0x777777u) << "Ignore: the merged image";
  });
  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("レイヤが見つかりません"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("\"朝\""), std::string::npos) << boxes[0].text;
}

TEST_F(StagePictures, AMissingFileLeavesThePlaneButRecordsTheNames) {
  Play([&](CMainScenario& s) {
    s.ShowBackground("B-01", "昼", 0, 1, 1);
    EXPECT_EQ(s.ShowBackground("B-99", "昼", 3, 1, 1), 0);
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kDayLevel));
    // The names are recorded even though the file could not be shown, so after this failure the
    // record says B-99 while the screen still shows B-01.
    EXPECT_EQ(SavedText(GetGameState().story.planes[0].file), "B-99");
  });
  EXPECT_EQ(backend::headless::Instance().TakeShownMessageBoxes().size(), 1u) << "the file's own report";
}

TEST_F(StagePictures, FadeToColorCoversTheStageAndForgetsBothPictures) {
  Play([&](CMainScenario& s) {
    s.ShowBackground("B-01", "昼", 0, 1, 1);
    s.ShowCharacter("QUI01", "通常", 0, 1, 1);
    EXPECT_EQ(s.FadeToColor(0xFFFFFF, 300), 1);
    // One frame is read at two points, one on the open background and one on the figure, to show
    // that the colour covers both planes.
    const test::Frame frame = Screen();
    EXPECT_EQ(Pixel(frame, test::kOpenX, test::kOpenY), 0xFFFFFFu);
    EXPECT_EQ(Pixel(frame, test::kFigureX, test::kFigureY), 0xFFFFFFu);
    const StoryState& story = GetGameState().story;
    // File and layer names are emptied while the directory remains. Code that asks whether a plane
    // holds a picture must therefore look at the file name, not at the directory.
    EXPECT_EQ(SavedText(story.planes[0].file), "");
    EXPECT_EQ(SavedText(story.planes[1].layer), "");
    EXPECT_EQ(SavedText(story.planes[1].directory), "CHAR") << "directories stay";
    EXPECT_EQ(s.ShowBackground("B-01", "夜", 3, 1, 1), 1) << "a background comes back over the colour";
    EXPECT_EQ(Pixel(Screen(), test::kOpenX, test::kOpenY), Grey(test::kNightLevel));
  });
}

TEST_F(StagePictures, AQuakeEndsWhereItBeganAndDoesNothingWithEffectsOff) {
  Play([&](CMainScenario& s) {
    s.ShowBackground("B-01", "昼", 0, 1, 1);
    EXPECT_EQ(s.Quake(5), 1);
    // The quake moves the viewport, so it has to put the position back to 0 itself; an offset left
    // behind would shift whatever is drawn later.
    EXPECT_EQ(GetStage().viewport.GetPosition().y, 0);
    GetGameState().system.effectsOff = 1;
    EXPECT_EQ(s.Quake(5), 0);
    // The setting lives in the global game state, so it is put back before the scene ends.
    GetGameState().system.effectsOff = 0;
  });
}

}  // namespace
