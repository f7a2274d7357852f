// The logos: the rating board's only in the normal run, the maker's always.
#include "game/modes/title_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

class Title : public modetest::ModeProgram {
 protected:
  // A logo picture, found by its name alone, with the maker's layer only:
  // asking for the rating board's is reported.
  Title() {
    psdwriter::Document logo = test::StagePicture();
    test::AddBackground(logo, "タルミナ", 120);
    directory_.Write("LOGO.PSD", psdwriter::WriteDocument(logo));
  }
  int RunTitle() {
    const modetest::Outcome outcome = Run(
        [](CMainScenario& main) {
          CTitleMode title(&main);
          title.Start(0, false, true);
        },
        [] {});
    EXPECT_TRUE(outcome.returned);
    const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
    int ratingBoxes = 0;
    for (const auto& box : boxes) ratingBoxes += box.text.find("ビデ倫") != std::string::npos;
    EXPECT_EQ(boxes.size(), static_cast<std::size_t>(ratingBoxes)) << "the picture itself is found";
    return ratingBoxes;
  }
};

TEST_F(Title, TheNormalRunAsksForTheRatingLogo) { EXPECT_EQ(RunTitle(), 1); }

TEST_F(Title, TheFrontEndShowsOnlyTheMakersLogo) {
  WriteProfile("", "DONOTRUN=1\n");
  EXPECT_EQ(RunTitle(), 0);
}

}  // namespace
