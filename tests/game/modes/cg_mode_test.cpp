// A heroine's gallery pages: unseen pictures stay locked, the first page has
// no previous page and the last no next.
#include "game/modes/cg_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "game/modes/gallery_pages.h"
#include "game/runtime/game_state.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;
using modetest::Outcome;

constexpr int kNessel = 2;  // two pages

struct PageState {
  int rounds = 0;
  int page = -1;
  bool previousDisabled = false;
  bool nextDisabled = false;
  bool thumbnailEnabled[CCGMode::kThumbnails] = {};
};

class TCGMode : public CCGMode {
 public:
  TCGMode(VRN::CScenario* parent, Observed<PageState>& seen) : CCGMode(parent, kNessel, 0), seen_(seen) {}
  int Wait(DWORD milliseconds) override {
    PageState state = seen_.Get();
    if (milliseconds > 0) ++state.rounds;  // the start's zero wait comes before the body
    state.page = page_;
    state.previousDisabled = previous_.GetState() & VRN::CLayerControlButton::kDisabled;
    state.nextDisabled = next_.GetState() & VRN::CLayerControlButton::kDisabled;
    for (int t = 0; t < kThumbnails; ++t) state.thumbnailEnabled[t] = thumbnails_[t].IsEnabled();
    seen_.Publish(state);
    return CCGMode::Wait(milliseconds);
  }

 private:
  Observed<PageState>& seen_;
};

class GalleryPages : public modetest::ModeProgram {
 protected:
  GalleryPages() {
    directory_.Write("CGMODE/CGMODE.PSD", test::ButtonsPicture("背景", {{"戻る", {516, 416, 108, 40}},
                                                                        {"前へ", {516, 304, 108, 40}},
                                                                        {"次へ", {516, 352, 108, 40}}}));
    directory_.Write("CGMODE/CG-N1.PSD", test::ThumbnailPicture());
    directory_.Write("CGMODE/CG-N2.PSD", test::ThumbnailPicture());
  }
  void WaitFor(const std::function<bool(const PageState&)>& state) { ASSERT_TRUE(seen_.WaitFor(state)); }

  Observed<PageState> seen_;
};

TEST_F(GalleryPages, OnlyPicturesTheStoryShowedAreOpenAndThePagesEndAtBothSides) {
  // Thumbnails 2 and 3 of the first page are the variants 01 and 02 of E-27.
  ASSERT_EQ(std::string(demo::kGalleryTable[GalleryEntryAt(kNessel, 0, 2)].matchLayer), "01");
  ASSERT_EQ(std::string(demo::kGalleryTable[GalleryEntryAt(kNessel, 0, 3)].matchLayer), "02");
  const Outcome outcome = Run(
      [&](CMainScenario& main) {
        CBaseScenario::UnlockPicture("EVENT\\E-27.PSD", "01");
        CBaseScenario::UnlockPicture("E-27", "03");
        TCGMode pages(&main, seen_);
        pages.Start(0, false, true);
      },
      [&] {
        WaitFor([](const PageState& s) { return s.rounds > 0; });
        const PageState first = seen_.Get();
        EXPECT_EQ(first.page, 0);
        EXPECT_TRUE(first.previousDisabled);
        EXPECT_FALSE(first.nextDisabled);
        EXPECT_TRUE(first.thumbnailEnabled[2]);
        EXPECT_FALSE(first.thumbnailEnabled[3]) << "a variant not shown stays locked";
        EXPECT_FALSE(first.thumbnailEnabled[0]);

        Click({570, 372});  // next
        WaitFor([](const PageState& s) { return s.page == 1; });
        const PageState last = seen_.Get();
        EXPECT_FALSE(last.previousDisabled);
        EXPECT_TRUE(last.nextDisabled);
        Press(VK_ESCAPE);
      });
  EXPECT_TRUE(outcome.returned);
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

}  // namespace
