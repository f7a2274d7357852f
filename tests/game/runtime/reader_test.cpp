// The reader's keys at a typed page on the real stage: the wheel goes on as a
// click does, A and the menu's entry run auto mode (the page goes on by itself
// after its voice and a wait, and a click or skip mode ends it), H hides the
// window, and F5 / F9 save and load the quick slot.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/scene_labels.h"
#include "game/runtime/stage.h"
#include "game/runtime/stage_note.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "game/shell/stage_fixture.h"
#include "platform/backend/headless/headless.h"
#include "tools/psd/psd_writer.h"

namespace {

using test::Frame;

// Looks for one pixel of the exact ink grey in a band 24 rows high and 528 wide, the top byte of
// the pixel masked off. A single hit is enough, so true means that the line has begun, not that it
// is complete.
bool Typed(const Frame& frame, int line) {
  const int top = test::kLineTop + test::kLinePitch * line;
  for (int y = top; y < top + 24; ++y)
    for (int x = test::kLineLeft; x < test::kLineLeft + 528; ++x)
      if ((frame[y * 640 + x] & 0xFFFFFF) == test::Grey(test::kInkLevel)) return true;
  return false;
}

std::string Times(int count, const std::string& character) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

// The notes of quick save and load in a picture of their own, each a grey panel.
constexpr unsigned char kNoteLevel = 170;
// The panel is 200 by 36 pixels. Both the drawn layers and the probe in ShowsNote take their place
// from it, so they move together.
constexpr RECT kNote{220, 20, 420, 56};

// Probes the one pixel at (230, 30). The four notes share place and grey, so this tells that a
// note is up but not which one.
bool ShowsNote(const Frame& frame) {
  return (frame[(kNote.top + 10) * 640 + kNote.left + 10] & 0xFFFFFF) == test::Grey(kNoteLevel);
}

// Gives each note text a layer of that name, all over the same rectangle, with a black merged
// image of three channels behind them.
void WriteNotePicture(test::TempDirectory& directory) {
  psdwriter::Document note;
  note.width = 640;
  note.height = 480;
  note.merged.assign(3, psdwriter::Bytes(640 * 480, 0));
  for (const char* line : {"クイックセーブしました", "クイックロードしました", "クイックセーブはありません",
                           "クイックセーブできませんでした"})
    note.layers.push_back(
        test::SolidLayer(kNote.left, kNote.top, kNote.right - kNote.left, kNote.bottom - kNote.top, kNoteLevel, line));
  directory.Write("SYSTEM/NOTE.PSD", psdwriter::WriteDocument(note));
}

// Four lines: a full first page and a second of one line.
const std::string kTwoPages = Times(66, "あ") + Times(10, "い");

class Reader : public test::StoryHarness {
 protected:
  // Both modes are cleared here because the game state is shared by the tests of one process. The
  // folders are made first, since copy_file does not create them.
  Reader() {
    const std::string voice = directory_.Host("VOICE/QUILBE/A-01A/001.WMA");
    std::filesystem::create_directories(std::filesystem::path(voice).parent_path());
    std::filesystem::copy_file(std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-440-2s.wma", voice);
    WriteNotePicture(directory_);
    GetGameState().autoMode = false;
    GetGameState().skipMode = false;
  }
  // The state outlives the program in this process: the next test starts as a reader would.
  ~Reader() override { GetGameState().autoMode = false; }
  // A wheel event carries screen coordinates, so the point in the view is converted first. A delta
  // of -120 is one notch down.
  static void Wheel(int delta) {
    POINT at{320, 200};
    ClientToScreen(ViewWindow(), &at);
    backend::headless::Instance().InjectWheel(delta, at);
  }
  // A condition that is not met is recorded without ending the player's script, so the keys and
  // clicks after it are still sent to the waiting story.
  static void WaitFor(const std::function<bool(const Frame&)>& condition, const char* what) {
    EXPECT_TRUE(WaitForScreen(condition)) << what;
  }
};

TEST_F(Reader, WheelDownGoesOnAsAClickDoes) {
  std::atomic<int> pagesLeft{0};
  Play(
      [&](CMainScenario& s) {
        s.ShowMessage(kTwoPages.c_str(), 1, 0, 0, 24);
        // The story reads 2 only if ShowMessage held on through both pages; a return after the
        // first notch would find less.
        EXPECT_EQ(pagesLeft.load(), 2);
      },
      [&] {
        WaitFor([](const Frame& f) { return Typed(f, 2); }, "the first page");
        Wheel(-120);
        ++pagesLeft;
        // The second page has ten characters and so ink on its first line alone, which tells it
        // from the full first page.
        WaitFor([](const Frame& f) { return Typed(f, 0) && !Typed(f, 1); }, "the second page");
        // Counted before the notch, because ShowMessage may return as soon as the wheel turns.
        ++pagesLeft;
        Wheel(-120);
      });
}

TEST_F(Reader, AutoModeGoesOnAfterTheVoiceAndAtLeastASecondAPage) {
  Play([](CMainScenario& s) {
    s.SetAutoMode(true);
    // The mark is only required while the plain window is visible, as no message has been shown
    // yet.
    EXPECT_TRUE(GetStage().messageWindow[Stage::kAutoMark].IsVisible() ||
                !GetStage().messageWindow[Stage::kPlainWindow].IsVisible())
        << "the mark shows with the window";
    StoreText(GetGameState().story.voiceName, "A-01A");
    DWORD start = GetTickCount();
    s.ShowMessage("キルベ「声のある台詞」", 1, 0, 0, 24);
    // The time check below asks for one second only, so it is this line that shows the voice was
    // waited for.
    EXPECT_FALSE(GetStage().channels[1].IsPlaying()) << "the page waited for the voice's end";
    EXPECT_GE(GetTickCount() - start, 1000u) << "and a second at least";
    EXPECT_TRUE(GetStage().messageWindow[Stage::kAutoMark].IsVisible());
    start = GetTickCount();
    // No player acts in this test, so ShowMessage returning at all means that both pages went on
    // by themselves.
    s.ShowMessage(kTwoPages.c_str(), 1, 0, 0, 24);
    EXPECT_GE(GetTickCount() - start, 2000u) << "two pages, a second each at least";
    EXPECT_TRUE(GetGameState().autoMode) << "nobody ended it";
  });
}

TEST_F(Reader, TheAKeyStartsAutoModeAndAClickEndsIt) {
  std::atomic<bool> secondShown{false};
  Play(
      [&](CMainScenario& s) {
        s.ShowMessage(kTwoPages.c_str(), 1, 0, 0, 24);
        EXPECT_TRUE(secondShown) << "the first page went on by itself";
        EXPECT_FALSE(GetGameState().autoMode) << "the click on the second page ended auto mode";
      },
      [&] {
        WaitFor([](const Frame& f) { return Typed(f, 2); }, "the first page");
        Press('A');
        WaitFor([](const Frame& f) { return Typed(f, 0) && !Typed(f, 1); }, "the second page, with no click");
        // Set before the click, since the story reads it once the click has let ShowMessage
        // return.
        secondShown = true;
        Click({320, 200});
      });
}

TEST_F(Reader, AutoModeAndSkipModeExcludeEachOther) {
  Play([](CMainScenario& s) {
    GameState& state = GetGameState();
    // The mark of 50 lies past statement 10, so the scene counts as read at the place where skip
    // mode is started.
    state.system.readMarks[CBaseScenario::SceneIndex("a_01a")] = 50;
    ASSERT_EQ(s.EnterScene("a_01a"), 0);
    ASSERT_EQ(s.Gate(10), 0);
    s.SetAutoMode(true);
    ASSERT_EQ(CBaseScenario::StartSkipMode(), 1);
    EXPECT_FALSE(state.autoMode) << "skip mode ends auto mode";
    s.SetAutoMode(true);
    EXPECT_FALSE(state.skipMode) << "auto mode ends skip mode";
    // Skip mode has just been ended by auto mode, so this leaves both off.
    s.SetAutoMode(false);
  });
}

TEST_F(Reader, TheHKeyHidesTheWindowUntilAConfirmAndThePageStillWaits) {
  std::atomic<int> confirms{0};
  Play(
      [&](CMainScenario& s) {
        s.ShowMessage("ただの地の文。", 1, 0, 0, 24);
        // Had the first Return also turned the page, the story would read 1 here.
        EXPECT_EQ(confirms.load(), 2) << "the first confirm only brought the window back";
      },
      [&] {
        const auto windowShown = [](const Frame& f) { return Typed(f, 0); };
        WaitFor(windowShown, "the page");
        Press('H');
        // The window counts as hidden when the first line has no ink left.
        WaitFor([&](const Frame& f) { return !windowShown(f); }, "the window hidden");
        ++confirms;
        Press(VK_RETURN);
        // The second Return must wait until the page is back, or it could not be told from the one
        // that only restores the window.
        WaitFor(windowShown, "the window back with its page");
        ++confirms;
        Press(VK_RETURN);
      });
}

TEST_F(Reader, QuickSaveKeepsTheWaitingStatementAndQuickLoadResumesIt) {
  std::atomic<bool> saved{false};
  // Run is used for its outcome: the quick load leaves the story from inside ShowMessage, so the
  // routine does not reach its end.
  const test::Outcome outcome = Run(
      [&](CMainScenario& s) {
        ASSERT_EQ(s.EnterScene("a_01a"), 0);
        // Gate(12) makes 12 the current statement, the number expected in the slot below.
        if (!s.Gate(12)) s.ShowMessage("ただの地の文。", 1, 0, 0, 24);
        ADD_FAILURE() << "the quick load leaves the page";
      },
      [&] {
        WaitFor([](const Frame& f) { return Typed(f, 0); }, "the page");
        Press(VK_F5);
        // The note alone could also be the one for a failed save, so the slot itself is checked as
        // well.
        saved = WaitForScreen([](const Frame& f) { return ShowsNote(f); }) && SlotExists(kQuickSlot);
        Press(VK_F9);
      });
  // The checks below read the slot, so they make sense only if it was written.
  ASSERT_TRUE(saved) << "F5 wrote the quick slot";
  EXPECT_TRUE(outcome.loaded) << "F9 unwound the story to be resumed";
  const auto read = std::make_unique<StoryState>();
  ASSERT_EQ(ReadSlot(*read, kQuickSlot), 1);
  EXPECT_EQ(read->statement, 12u);
  EXPECT_EQ(SavedText(read->sceneLabel), "a_01a");
  EXPECT_FALSE(std::filesystem::exists(directory_.Host("SAVE01.DAT"))) << "no numbered slot was touched";
}

TEST_F(Reader, QuickLoadWithoutAQuickSaveOnlySaysSo) {
  Play(
      [](CMainScenario& s) {
        s.ShowMessage("ただの地の文。", 1, 0, 0, 24);
        // Asked after the page has ended, so it also shows that F9 did not create a slot.
        EXPECT_FALSE(SlotExists(kQuickSlot));
      },
      [] {
        WaitFor([](const Frame& f) { return Typed(f, 0); }, "the page");
        Press(VK_F9);
        EXPECT_TRUE(WaitForScreen([](const Frame& f) { return ShowsNote(f); })) << "the note says so";
        // F9 leaves the page waiting, and this confirm lets the story end.
        Press(VK_RETURN);
      });
}

}  // namespace
