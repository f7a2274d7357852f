// The save/load screen: slot labels from the files, saving at once on the
// chosen page, loading through the load exception, and leaving by a right click.
#include "game/modes/save_load_mode.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/modes/screen.h"
#include "game/runtime/configuration.h"
#include "game/runtime/game_state.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using modetest::Observed;
using modetest::Outcome;

// Copies an object's raw bytes, so two stories can be compared whole, including the parts no test
// names.
std::vector<char> Bytes(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  return std::vector<char>(bytes, bytes + size);
}

std::vector<char> ReadHostFile(const std::string& path) {
  // A file that cannot be opened gives an empty vector, so the comparison fails with a plain
  // difference.
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// ---- Labels -------------------------------------------------------------------------------

struct LabelCase {
  const char* name;
  // Counted from zero, while labels and file names count from one: slot 6 shows as 07 and lives in
  // SAVE07.DAT.
  int slot;
  std::string sceneLabel;  // written as the field's bytes; empty: no story
  bool debug;
  bool fileExists;
  std::string expected;  // %s: the file's local time as "%2u月%2u日%02u時%02u分"
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

class SlotLabelTest : public ::testing::TestWithParam<LabelCase> {
 protected:
  SlotLabelTest() {
    std::filesystem::current_path(directory_.Host());
    directory_.Write("game.ini", "[DEBUG]\nSAVELOAD=1\n");
    // The configuration path decides whether the debug entry is found; the constructor switches it
    // on, and cases without debug empty the path again.
    std::strcpy(GetConfiguration().path, directory_.Engine("game.ini").c_str());
  }
  // The configuration is global and would otherwise keep pointing into this test's directory.
  ~SlotLabelTest() override { GetConfiguration().path[0] = '\0'; }

  test::TempDirectory directory_;
  // Declared after the directory, so it already exists when the constructor changes the current
  // directory, and it is destroyed before the directory is.
  test::CurrentDirectoryGuard currentDirectory_;
};

TEST_P(SlotLabelTest, ShowsTheSaveTimeOrUnused) {
  const LabelCase& c = GetParam();
  if (!c.debug) GetConfiguration().path[0] = '\0';
  std::string expected = c.expected;
  if (c.fileExists) {
    StoryState story{};
    // Copies at most the field's size. A short label is followed by zeros from the initialiser,
    // while the 80-character one fills the field and leaves no terminator.
    std::memcpy(story.sceneLabel, c.sceneLabel.data(), std::min(c.sceneLabel.size(), sizeof story.sceneLabel));
    story.statement = 120;
    char name[32];
    std::snprintf(name, sizeof name, "SAVE%02d.DAT", c.slot + 1);
    const std::string path = directory_.Write(name, std::string(reinterpret_cast<const char*>(&story), sizeof story));
    const std::time_t when = 1700000000;  // a November afternoon
    const utimbuf times{when, when};
    // Sets the file's time to a fixed moment, because the label shows when the file was written.
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    std::tm local{};
    // The expected text is built in local time too, so the test holds in whatever time zone it
    // runs.
    localtime_r(&when, &local);
    char time[64];
    std::snprintf(time, sizeof time, "%2u月%2u日%02u時%02u分", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min);
    // Expected texts for unused slots have no %s and stay as they are, even when a file exists but
    // holds no scene label.
    if (const auto at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, time);
  }
  char label[128];
  CSaveLoadMode::FormatSlotLabel(label, c.slot);
  EXPECT_EQ(std::string(label), expected);
}

const std::string kUnused = "　　　　未使用　　　　　　　";
// Longer than the scene field, of which the label may show only 64 characters.
const std::string kLongLabel(80, 'x');

INSTANTIATE_TEST_SUITE_P(Slots, SlotLabelTest,
                         ::testing::Values(LabelCase{"NoFile", 0, "", false, false, "01:" + kUnused},
                                           LabelCase{"NoStoryInTheFile", 9, "", false, true, "10:" + kUnused},
                                           LabelCase{"UsedSlot", 6, "a_01a", false, true, "07:%s"},
                                           LabelCase{"DebugAddsSceneAndStatement", 2, "a_01a", true, true,
                                                     "03:%s a_01a:120"},
                                           LabelCase{"UnterminatedSceneStopsAtItsField", 4, kLongLabel, true, true,
                                                     "05:%s " + std::string(64, 'x') + ":120"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Moving the hot bar ---------------------------------------------------------------------

struct MoveCase {
  // A hot of -1 means that no bar is lit.
  int key, hot, target;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << "key " << c.key << " from " << c.hot; }

class HotMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HotMoveTest, UpAndDownStopAtTheEnds) {
  // With five bars the valid places are 0 to 4. Down from 4 stays at 4, up from 0 stays at 0, and
  // from -1 either key lights bar 0. Other keys change nothing.
  EXPECT_EQ(MoveHot(GetParam().key, GetParam().hot, 5), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotMoveTest,
                         ::testing::Values(MoveCase{VK_DOWN, -1, 0}, MoveCase{VK_NUMPAD2, 2, 3},
                                           MoveCase{VK_DOWN, 4, 4}, MoveCase{VK_UP, -1, 0}, MoveCase{VK_NUMPAD8, 3, 2},
                                           MoveCase{VK_UP, 0, 0}, MoveCase{VK_TAB, 2, 2}, MoveCase{0, -1, -1}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so one is added: -1 becomes
                           // From0.
                           return "Key" + std::to_string(info.param.key) + "From" + std::to_string(info.param.hot + 1);
                         });

// ---- The screen in the program ------------------------------------------------------------

struct ScreenState {
  int rounds = 0;      // waits of the screen's loop
  int labelWaits = 0;  // zero waits, one per slot label drawn
  int page = 0;
  int hot = -1;
};

class TSaveLoadMode : public CSaveLoadMode {
 public:
  TSaveLoadMode(VRN::CScenario* parent, Observed<ScreenState>& seen) : CSaveLoadMode(parent), seen_(seen) {}
  // Counts the wait by its kind and publishes before the base class waits, so the user thread sees
  // the page and lit bar that this wait began with.
  int Wait(DWORD milliseconds) override {
    ScreenState state = seen_.Get();
    (milliseconds == 0 ? state.labelWaits : state.rounds) += 1;
    state.page = page_;
    state.hot = FirstHot(bars_);
    seen_.Publish(state);
    return CSaveLoadMode::Wait(milliseconds);
  }

 private:
  Observed<ScreenState>& seen_;
};

class SaveLoadScreen : public modetest::ModeProgram {
 protected:
  SaveLoadScreen() { directory_.Write("SYSTEM/SAVELOAD.PSD", test::SaveLoadPicture()); }

  // Gives the body for Run: a save flag of 1 opens the screen for saving, 0 for loading. The flag
  // is captured by value because the body runs after this function has returned.
  std::function<void(CMainScenario&)> Open(int saveFlag) {
    return [this, saveFlag](CMainScenario& main) {
      TSaveLoadMode screen(&main, seen_);
      screen.saveFlag = saveFlag;
      RunScreen(main, screen);
    };
  }
  void WaitFor(const std::function<bool(const ScreenState&)>& state) {
    // A failed ASSERT leaves only this helper, not the calling test, so the user's inputs go on
    // after a time-out; the message shows where the screen stood.
    ASSERT_TRUE(seen_.WaitFor(state)) << "rounds " << seen_.Get().rounds << ", page " << seen_.Get().page << ", hot "
                                      << seen_.Get().hot;
  }
  bool SlotFileExists(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "SAVE%02d.DAT", slot + 1);
    return std::filesystem::exists(directory_.Host(name));
  }

  Observed<ScreenState> seen_;
};

// Each screen's first frame: page one's background, both tabs, the bars, the
// back button and the screen's title frame, drawn before any control changes,
// although the picture holds most of them hidden.
struct FirstFrameCase {
  const char* name;
  int saveFlag;
  int background;
  unsigned char titleLevel;
};

class SaveLoadFirstFrame : public SaveLoadScreen, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(SaveLoadFirstFrame, ShowsPageOneWithItsControlsAndTitleFrame) {
  const FirstFrameCase& c = GetParam();
  const Outcome outcome = Run(Open(c.saveFlag), [&] {
    // A nonzero wait means the screen has reached its loop, so the first frame can be read.
    WaitFor([](const ScreenState& s) { return s.rounds > 0; });
    const std::vector<std::uint32_t> frame = Screen();
    EXPECT_EQ(Pixel(frame, {10, 470}), test::Grey(test::SaveLoadBackgroundLevel(c.background)))
        << "the background of page one";
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(Pixel(frame, test::PageTab(i).Centre()), test::NormalLook()) << "the tab of page " << i + 1;
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(Pixel(frame, {test::SlotBar(k).left + 4, test::SlotBar(k).top + 4}), test::NormalLook())
          << "bar " << k + 1;
    EXPECT_EQ(Pixel(frame, test::kSaveLoadBack.Centre()), test::NormalLook()) << "the back button";
    EXPECT_EQ(Pixel(frame, test::kSaveLoadTitleFrame.Centre()), test::Grey(c.titleLevel)) << "the title frame";
    // Leaves the screen so that the run can end.
    Press(VK_ESCAPE);
  });
  EXPECT_TRUE(outcome.returned);
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveLoadFirstFrame,
                         ::testing::Values(FirstFrameCase{"Load", 0, 0, test::kLoadTitleLevel},
                                           FirstFrameCase{"Save", 1, 2, test::kSaveTitleLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five bars to a page: page index 1 times 5 plus bar index 2 is slot 7, whose file is SAVE08.DAT.
TEST_F(SaveLoadScreen, SavingIntoTheThirdBarOfPageTwoWritesSave08AtOnce) {
  StoryState story{};
  std::strcpy(story.sceneLabel, "a_01a");
  story.statement = 120;
  // A value beyond the label and statement, so the comparison also notices lost flags.
  story.flags[7] = 0x55;
  const auto open = Open(1);
  const Outcome outcome = Run(
      [&](CMainScenario& main) {
        // Set inside the run, just before the screen opens, so this is the story the screen finds
        // and saves.
        GetGameState().story = story;
        open(main);
      },
      [&] {
        WaitFor([](const ScreenState& s) { return s.rounds > 0; });
        Press(VK_TAB);
        WaitFor([](const ScreenState& s) { return s.page == 1; });
        for (int k = 0; k < 3; ++k) {
          Press(VK_DOWN);
          // Waits for each step before the next key. The bar goes from -1 to 0, 1 and 2, which
          // proves that one press moves one bar.
          WaitFor([k](const ScreenState& s) { return s.hot == k; });
        }
        // Read before the key is sent; read afterwards, it might already include some of the
        // redrawn labels.
        const int labelsBefore = seen_.Get().labelWaits;
        Press(VK_RETURN);
        // Five more label waits, one for each bar of the page, show that the labels were drawn
        // again after the save; only then does the test leave.
        WaitFor([labelsBefore](const ScreenState& s) { return s.labelWaits >= labelsBefore + 5; });
        Press(VK_ESCAPE);
      });
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE08.DAT")), Bytes(&story, sizeof story));
  // Every slot but 7, so a save that lands in the wrong place is caught.
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 8, 9}) EXPECT_FALSE(SlotFileExists(slot)) << slot;
  // Saving at once means that no question or error box was shown.
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

TEST_F(SaveLoadScreen, LoadingAnUnusedSlotDoesNothingAndAUsedOneThrowsWithItsStory) {
  StoryState saved{};
  std::strcpy(saved.sceneLabel, "b_02");
  saved.statement = 77;
  saved.flags[3] = 9;
  // SAVE03.DAT is slot 2, the third bar of page one. The other slots have no file.
  directory_.Write("SAVE03.DAT", std::string(reinterpret_cast<const char*>(&saved), sizeof saved));
  StoryState& story = GetGameState().story;
  std::memset(&story, 0, sizeof story);
  // A label unlike the saved one, so the final comparison can only hold if the load replaced the
  // whole running story.
  std::strcpy(story.sceneLabel, "running");
  const Outcome outcome = Run(Open(0), [&] {
    WaitFor([](const ScreenState& s) { return s.rounds > 0; });
    Click(test::SlotBar(0).Centre());
    Click(test::SlotBar(2).Centre());  // taken after the first click, which reads nothing
  });
  EXPECT_TRUE(outcome.loaded);
  // A load leaves the screen by an exception, so the code after the screen is not reached and the
  // run counts as loaded, not returned.
  EXPECT_FALSE(outcome.returned);
  EXPECT_EQ(Bytes(&story, sizeof story), Bytes(&saved, sizeof saved));
}

TEST_F(SaveLoadScreen, ARightClickLeavesWithoutSavingOrLoading) {
  const Outcome outcome = Run(Open(1), [&] {
    WaitFor([](const ScreenState& s) { return s.rounds > 0; });
    // Aimed at a bar on the save screen, the place where a mix-up with the left button would write
    // a file.
    RightClick(test::SlotBar(1).Centre());
  });
  EXPECT_TRUE(outcome.returned);
  EXPECT_FALSE(outcome.loaded);
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(SlotFileExists(slot)) << slot;
}

}  // namespace
