// A heroine's gallery pages: unseen pictures stay locked, the first page has
// no previous page and the last no next, and a seen thumbnail opens its full
// picture until a confirm or cancel input brings the page back.
#include "game/modes/cg_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/modes/cg_mode.h"
#include "game/modes/screen.h"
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
  int hot = -1;
  // Layers on the screen picture, counted at the screen's own waits: one more
  // while a full picture waits to be dismissed. The reveal's waits pass through
  // the screen's Wait(0) before the opening click's input is discarded, so they
  // do not count.
  int children = 0;
};

class TCGMode : public CCGMode {
 public:
  TCGMode(VRN::CScenario* parent, Observed<PageState>& seen) : CCGMode(parent, kNessel, 0), seen_(seen) {}
  int Wait(DWORD milliseconds) override {
    PageState state = seen_.Get();
    if (milliseconds > 0) {  // the start's zero wait comes before the body
      ++state.rounds;
      state.children = screen_.GetChildCount();
    }
    state.page = page_;
    state.previousDisabled = previous_.GetState() & VRN::CLayerControlButton::kDisabled;
    state.nextDisabled = next_.GetState() & VRN::CLayerControlButton::kDisabled;
    for (int t = 0; t < kThumbnails; ++t) state.thumbnailEnabled[t] = thumbnails_[t].IsEnabled();
    state.hot = FirstHot(thumbnails_);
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
    psdwriter::Document event = test::StagePicture();
    // Each variant its own level: the frame tells which one opened.
    for (int v = 0; v < 3; ++v) test::AddBackground(event, "0" + std::to_string(v + 1), kFirstVariantLevel + 10 * v);
    directory_.Write("EVENT/E-27.PSD", psdwriter::WriteDocument(event));
  }
  static constexpr unsigned char kFirstVariantLevel = 200;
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
        // The last page is partial: Down stops on its last thumbnail.
        int onPage = 0;
        while (onPage < CCGMode::kThumbnails && GalleryEntryAt(kNessel, 1, onPage) >= 0) ++onPage;
        ASSERT_LT(onPage, CCGMode::kThumbnails);
        for (int k = 0; k < onPage; ++k) {
          Press(VK_DOWN);
          WaitFor([k](const PageState& s) { return s.hot == k; });
        }
        Press(VK_DOWN);
        const int rounds = seen_.Get().rounds;
        WaitFor([rounds](const PageState& s) { return s.rounds > rounds + 3; });
        EXPECT_EQ(seen_.Get().hot, onPage - 1);
        Press(VK_ESCAPE);
      });
  EXPECT_TRUE(outcome.returned);
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

// ---- The full picture ------------------------------------------------------------------

using test::Grey;

enum class Via { kKey, kLeftClick, kRightClick };

struct DismissCase {
  const char* name;
  Via via;
  int key = 0;
};

void PrintTo(const DismissCase& c, std::ostream* out) { *out << c.name; }

class FullPicture : public GalleryPages, public ::testing::WithParamInterface<DismissCase> {
 protected:
  // A click on the picture lands where the thumbnail lies beneath it.
  void Dismiss(POINT thumbnail) {
    switch (GetParam().via) {
      case Via::kKey:
        Press(GetParam().key);
        break;
      case Via::kLeftClick:
        Click(thumbnail);
        break;
      case Via::kRightClick:
        RightClick(thumbnail);
        break;
    }
  }
};

TEST_P(FullPicture, ASeenThumbnailShowsItsPictureUntilTheInputAndThePageComesBack) {
  const POINT thumbnail = test::ThumbnailBox(2).Centre();  // E-27 "01", seen
  const Outcome outcome = Run(
      [&](CMainScenario& main) {
        CBaseScenario::UnlockPicture("E-27", "01");
        TCGMode pages(&main, seen_);
        pages.Start(0, false, true);
      },
      [&] {
        WaitFor([](const PageState& s) { return s.rounds > 0 && s.thumbnailEnabled[2]; });
        const int page = seen_.Get().children;
        EXPECT_NE(Pixel(Screen(), thumbnail), Grey(kFirstVariantLevel));

        Click(thumbnail);
        WaitFor([page](const PageState& s) { return s.children == page + 1; });
        const std::vector<std::uint32_t> open = Screen();
        for (POINT at : {POINT{5, 5}, thumbnail, POINT{570, 436}})
          EXPECT_EQ(Pixel(open, at), Grey(kFirstVariantLevel)) << "the whole stage at " << at.x << "," << at.y;

        Dismiss(thumbnail);
        WaitFor([page](const PageState& s) { return s.children == page; });
        // The input that closed the picture neither reopens it nor leaves the page.
        const int closedAt = seen_.Get().rounds;
        WaitFor([closedAt](const PageState& s) { return s.rounds >= closedAt + 2; });
        EXPECT_EQ(seen_.Get().children, page);
        EXPECT_NE(Pixel(Screen(), thumbnail), Grey(kFirstVariantLevel));
        Press(VK_ESCAPE);
      });
  EXPECT_TRUE(outcome.returned);
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullPicture,
                         ::testing::Values(DismissCase{"Enter", Via::kKey, VK_RETURN},
                                           DismissCase{"Space", Via::kKey, VK_SPACE},
                                           DismissCase{"Escape", Via::kKey, VK_ESCAPE},
                                           DismissCase{"LeftClick", Via::kLeftClick},
                                           DismissCase{"RightClick", Via::kRightClick}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
