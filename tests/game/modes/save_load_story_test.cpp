// Saving and loading through the story: the player opens the in-game menu at a
// message, saves or loads on the save/load screen, and the adventure mode
// resumes a loaded slot at its statement with the stage rebuilt. A slot file
// may hold anything: loading it resumes sensibly or reports through the
// program's own box, and no other save file changes.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/modes/adventure_mode.h"
#include "game/modes/menu_mode.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/story_harness.h"
#include "game/runtime/story_pictures.h"
#include "mode_program.h"
#include "platform/backend/headless/headless.h"
#include "screen_pictures.h"

namespace {

using test::Frame;
using Statements = std::vector<std::uint32_t>;

// ---- The scene ------------------------------------------------------------------------

// Four pages of one, two, three and one line, so that the frame tells which one waits.
constexpr const char* kPageA = "キルベ「灯台の明かりは昔から同じ色」";
constexpr const char* kPageB = "キルベ「ほら、\nもう点いた」";
constexpr const char* kPageC = "岬の道を戻る。\n風が強くなってきた。\n窓の明かりが一つ消えた。";
constexpr const char* kPageD = "夜になった。";
const Statements kWholeScene = {10, 20, 30, 40, 50, 60, 70, 80};
const Statements kFromPageB = {50, 60, 70, 80};

// A scene routine as the story writes them; `ran` collects the statements the gate let run.
int Routine(CBaseScenario& s, Statements& ran) {
  const auto gate = [&](std::uint32_t n) {
    if (s.Gate(n)) return false;
    ran.push_back(n);
    return true;
  };
  if (gate(10)) s.ShowBackground("B-01", "昼", 0, 1, 1);
  if (gate(20)) s.ShowCharacter("QUI01", "通常", 0, 1, 1);
  if (gate(30)) s.ShowMessage(kPageA, 1, 0, 0, 24);
  if (gate(40)) s.ShowCharacter("QUI01", "笑顔", 0, 1, 1);
  if (gate(50)) s.ShowMessage(kPageB, 1, 0, 0, 24);
  if (gate(60)) s.ShowBackground("B-01", "夜", 0, 1, 1);
  if (gate(70)) s.ShowMessage(kPageC, 1, 0, 0, 24);
  if (gate(80)) s.ShowMessage(kPageD, 1, 0, 0, 24);
  return 0;
}

// The story's own adventure mode, with the routine above as its first scene and
// every later scene empty. Each entry into the routine keeps what it ran.
//
// A page waiting for the player looks the same before and after the menu, but
// the menu discards pending input as it closes. It disables the choice buttons
// while it is open and enables again those that were enabled once it is gone,
// so a hidden enabled choice button, looked at in every wait of the story,
// tells the player when its input reaches the story again.
class TAdventureMode : public CAdventureMode {
 public:
  explicit TAdventureMode(VRN::CScenario* parent) : CAdventureMode(parent) {}
  std::vector<Statements> entries;
  modetest::Observed<int> returnsFromMenu;

  int Wait(DWORD milliseconds) override {
    const bool enabled = GetStage().choices[kWitness].IsEnabled();
    if (enabled && !witnessEnabled_) returnsFromMenu.Publish(returnsFromMenu.Get() + 1);
    witnessEnabled_ = enabled;
    return CAdventureMode::Wait(milliseconds);
  }

 protected:
  int PlayScene(std::string_view label) override {
    if (label != "pro01") return 0;
    GetStage().choices[kWitness].Enable();
    entries.emplace_back();
    return Routine(*this, entries.back());
  }

 private:
  static constexpr int kWitness = Stage::kChoiceButtons - 1;
  bool witnessEnabled_ = true;
};

// What a save taken at page B holds.
StoryState SaveAtPageB() {
  StoryState story{};
  story.statement = 50;
  StoreText(story.sceneLabel, "pro01");
  StoreText(story.voiceName, "PRO01");
  StoreText(story.planes[0].directory, "BG");
  StoreText(story.planes[0].file, "B-01");
  StoreText(story.planes[0].layer, "昼");
  StoreText(story.planes[1].directory, "CHAR");
  StoreText(story.planes[1].file, "QUI01");
  StoreText(story.planes[1].layer, "笑顔");
  return story;
}

// ---- What the player sees -------------------------------------------------------------

constexpr unsigned char kMenuLevel = 40;  // the menu's background
constexpr POINT kCorner{30, 30};          // the backgrounds of the story and the screens
constexpr POINT kFirstBar{150, 125};      // the first slot bar, left of the menu's column

bool Shows(const Frame& frame, RECT area, unsigned char level) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if ((frame[y * 640 + x] & 0xFFFFFF) == test::Grey(level)) return true;
  return false;
}

bool Typed(const Frame& frame, int line) {
  const int top = test::kLineTop + test::kLinePitch * line;
  return Shows(frame, RECT{test::kLineLeft, top, test::kLineLeft + 528, top + 24}, test::kInkLevel);
}

unsigned Level(const Frame& frame, POINT at) { return test::StoryHarness::Pixel(frame, at.x, at.y) & 0xFF; }

bool MenuOpen(const Frame& frame) {
  return Level(frame, kCorner) == kMenuLevel && Level(frame, kFirstBar) == kMenuLevel;
}

// A slot bar in any of its looks.
bool SaveLoadOpen(const Frame& frame) {
  const unsigned bar = Level(frame, kFirstBar);
  return bar == 80 || bar == 120 || bar == 160;
}

bool StoryInFront(const Frame& frame) { return !MenuOpen(frame) && !SaveLoadOpen(frame); }

// The story waits at a page of exactly `lines` lines.
bool ShowsPage(const Frame& frame, int lines) {
  if (!StoryInFront(frame)) return false;
  for (int k = 0; k < 3; ++k)
    if (Typed(frame, k) != (k < lines)) return false;
  return true;
}

std::string Describe(const Frame& shown, const Frame& expected) {
  if (shown.size() != expected.size()) return "no frame";
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if ((shown[i] ^ expected[i]) & 0xFFFFFF) {
      ++differ;
      if (first < 0) first = static_cast<int>(i);
    }
  return std::to_string(differ) + " pixels differ, the first at (" + std::to_string(first % 640) + "," +
         std::to_string(first / 640) + ")";
}

std::vector<char> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class SaveLoadInStory : public test::StoryHarness {
 protected:
  SaveLoadInStory() {
    directory_.Write(
        "SYSTEM/MENU.PSD",
        test::ButtonsPicture("メニュー", test::Column({"セーブ", "ロード", "スキップ", "消去", "システム", "履歴", "オート", "終了"})));
    directory_.Write("SYSTEM/SAVELOAD.PSD", test::SaveLoadPicture());
    // Her voices of the scene, also the one a counter run past its end names.
    const std::filesystem::path tone = std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-440-2s.wma";
    std::filesystem::create_directories(directory_.Host("VOICE/QUILBE/PRO01"));
    for (const char* file : {"000", "001", "002", "003"})
      std::filesystem::copy_file(tone, directory_.Host("VOICE/QUILBE/PRO01/" + std::string(file) + ".WMA"));
  }

  static void Await(const std::function<bool(const Frame&)>& condition, const std::string& what) {
    EXPECT_TRUE(WaitForScreen(condition)) << what;
  }
  // Confirms the page of `lines` lines once it waits, and waits until it is gone.
  static void ReadPage(int lines) {
    Await([lines](const Frame& f) { return ShowsPage(f, lines); }, "a page of " + std::to_string(lines) + " lines");
    Press(VK_RETURN);
    Await([](const Frame& f) { return StoryInFront(f) && !Typed(f, 0); }, "the page cleared");
  }
  // From a waiting page: a right click opens the menu, its entry opens the save or load screen.
  static void OpenSaveLoad(int entry) {
    RightClick({320, 240});
    Await(MenuOpen, "the menu");
    Click(test::InColumn(entry).Centre());
    Await(SaveLoadOpen, "the save/load screen");
  }
  static void ClickBar(int k) { Click(test::SlotBar(k).Centre()); }
  bool AwaitSlotFile(int slot) {
    const std::string path = directory_.Host(SlotFileName(slot));
    const auto deadline = std::chrono::steady_clock::now() + test::Patience(20);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code error;
      if (std::filesystem::file_size(path, error) == kGameBlockSize) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Plays the story in the adventure mode; the routine's entries come back.
  std::vector<Statements> PlayStory(const std::function<void()>& player,
                                    const std::function<void()>& afterStory = nullptr) {
    std::vector<Statements> entries;
    Play(
        [&](CMainScenario& main) {
          TAdventureMode adventure(&main);
          adventure_ = &adventure;
          adventure.Start(0, false, true);
          entries = adventure.entries;
          if (afterStory) afterStory();
        },
        player);
    return entries;
  }

  std::atomic<TAdventureMode*> adventure_{nullptr};  // while the story plays
};

TEST_F(SaveLoadInStory, ASaveThenALoadLandsOnTheSavedPageWithTheFrameSeenAfterSaving) {
  constexpr int kSlot = 2;
  Frame beforeMenu, afterSave, resumed;
  const std::vector<Statements> entries = PlayStory([&] {
    ReadPage(1);
    Await([](const Frame& f) { return ShowsPage(f, 2); }, "page B");
    beforeMenu = Screen();
    const int returns = adventure_.load()->returnsFromMenu.Get();
    OpenSaveLoad(CMenuMode::kSave);
    ClickBar(kSlot);
    EXPECT_TRUE(AwaitSlotFile(kSlot));
    RightClick({320, 20});  // leaves the save screen and with it the menu
    EXPECT_TRUE(adventure_.load()->returnsFromMenu.WaitFor([returns](int r) { return r == returns + 1; }));
    EXPECT_TRUE(WaitForScreen([&](const Frame& f) { return f == beforeMenu; }))
        << "the stage as before the menu: " << Describe(Screen(), beforeMenu);
    afterSave = Screen();

    Press(VK_RETURN);
    ReadPage(3);
    Await([](const Frame& f) { return ShowsPage(f, 1); }, "page D");
    EXPECT_FALSE(Screen() == afterSave) << "page D differs from page B";
    OpenSaveLoad(CMenuMode::kLoad);
    ClickBar(kSlot);
    EXPECT_TRUE(WaitForScreen([&](const Frame& f) { return f == afterSave; }))
        << "the resumed page B: " << Describe(Screen(), afterSave);
    resumed = Screen();
    ReadPage(2);
    ReadPage(3);
    ReadPage(1);
  });
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], kWholeScene);
  EXPECT_EQ(entries[1], kFromPageB) << "fast-forwarded to the saved statement";
  EXPECT_EQ(test::StoryHarness::Pixel(resumed, test::kFigureX, test::kFigureY), test::Grey(test::kSmileLevel));

  auto slot = std::make_unique<StoryState>();
  ASSERT_EQ(ReadSlot(*slot, kSlot), 1);
  EXPECT_EQ(slot->statement, 50u);
  EXPECT_EQ(SavedText(slot->sceneLabel), "pro01");
  EXPECT_EQ(SavedText(slot->planes[1].layer), "笑顔");
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

// ---- Slots holding garbage ------------------------------------------------------------

// Where the story goes on after the load: the scene from its first statement, the
// saved page, or past the end of every scene.
enum class Landing { kSceneStart, kSavedPage, kStoryEnds };

struct GarbageCase {
  const char* name;
  void (*spoil)(StoryState&);  // applied to a save at page B; null: none
  std::size_t length;          // of the file, its tail past the block 0xFF
  Landing landing;
  const char* report;         // a text some shown box holds; null: no box
  bool thenGoodSlot = false;  // the load is tried again on a good slot
};

void PrintTo(const GarbageCase& c, std::ostream* out) { *out << c.name; }

constexpr int kGarbageSlot = 0;
constexpr int kGoodSlot = 4;

class GarbageSlot : public SaveLoadInStory, public ::testing::WithParamInterface<GarbageCase> {
 protected:
  GarbageSlot() {
    SystemData system{};
    system.volumes[2] = -2000;
    system.lastingFlags[3] = 0x77;
    directory_.Write("SAVE00.DAT", std::string(reinterpret_cast<const char*>(&system), sizeof system));
    for (int slot = 0; slot < kSlotCount; ++slot) {
      StoryState story = SaveAtPageB();
      if (slot != kGoodSlot) story.statement = 100 + slot;
      std::string bytes(reinterpret_cast<const char*>(&story), sizeof story);
      if (slot == kGarbageSlot) bytes = Garbage();
      directory_.Write(SlotFileName(slot), bytes);
    }
    for (const std::string& name : SaveFileNames()) files_.push_back(ReadHostFile(directory_.Host(name)));
  }
  static std::string Garbage() {
    const GarbageCase& c = GetParam();
    StoryState story = SaveAtPageB();
    if (c.spoil) c.spoil(story);
    std::string bytes(reinterpret_cast<const char*>(&story), sizeof story);
    bytes.resize(c.length, '\xFF');
    return bytes;
  }
  void ExpectFilesAsWritten() {
    const std::vector<std::string> names = SaveFileNames();
    for (std::size_t number = 0; number < names.size(); ++number)
      EXPECT_EQ(ReadHostFile(directory_.Host(names[number])), files_[number]) << names[number];
  }

  std::vector<std::vector<char>> files_;  // SAVE00.DAT to SAVE10.DAT
};

TEST_P(GarbageSlot, LoadsSensiblyOrReportsAndTouchesNoOtherFile) {
  const GarbageCase& c = GetParam();
  const std::vector<Statements> entries = PlayStory(
      [&] {
        ReadPage(1);
        ReadPage(2);
        Await([](const Frame& f) { return ShowsPage(f, 3); }, "page C");
        OpenSaveLoad(CMenuMode::kLoad);
        ClickBar(kGarbageSlot);
        // Taken after the first click: the bars are polled in order.
        if (c.thenGoodSlot) ClickBar(kGoodSlot);
        if (c.landing == Landing::kSceneStart) ReadPage(1);
        if (c.landing != Landing::kStoryEnds) {
          ReadPage(2);
          ReadPage(3);
          ReadPage(1);
        }
      },
      [&] { ExpectFilesAsWritten(); });
  ASSERT_EQ(entries.size(), 2u) << "the first play and one after the load";
  const Statements expected[] = {kWholeScene, kFromPageB, {}};
  EXPECT_EQ(entries[1], expected[static_cast<int>(c.landing)]);

  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  if (!c.report) {
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  } else {
    ASSERT_EQ(boxes.size(), 1u) << "one report for the whole load";
    EXPECT_NE(boxes[0].text.find(c.report), std::string::npos) << boxes[0].text;
  }
}

void FillStrings(StoryState& s) {
  for (PlaneRecord& plane : s.planes) std::memset(&plane, 'Z', sizeof plane);
  for (SoundRecord& sound : s.sounds) std::memset(&sound, 'Z', sizeof sound);
  std::memset(s.voiceName, 'Z', sizeof s.voiceName);
  for (std::uint32_t& loop : s.soundLoops) loop = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarbageSlot,
    ::testing::Values(GarbageCase{"ShortFile", nullptr, 0x44, Landing::kSavedPage, nullptr},
                      GarbageCase{"LongFile", nullptr, kGameBlockSize + 4096, Landing::kSavedPage, nullptr},
                      GarbageCase{"EmptyFileThenAGoodSlot", nullptr, 0, Landing::kSavedPage, nullptr, true},
                      GarbageCase{"UnterminatedLabel",
                                  [](StoryState& s) { std::memset(s.sceneLabel, 'p', sizeof s.sceneLabel); },
                                  kGameBlockSize, Landing::kSceneStart, nullptr},
                      GarbageCase{"LabelRunningOnPastPro01",
                                  [](StoryState& s) {
                                    std::memset(s.sceneLabel, 'x', sizeof s.sceneLabel);
                                    std::memcpy(s.sceneLabel, "pro01", 5);
                                  },
                                  kGameBlockSize, Landing::kSceneStart, nullptr},
                      GarbageCase{"LabelNotInTheGraph", [](StoryState& s) { StoreText(s.sceneLabel, "zz_99"); },
                                  kGameBlockSize, Landing::kSceneStart, nullptr},
                      GarbageCase{"UnterminatedRecords", FillStrings, kGameBlockSize, Landing::kSavedPage, "ZZZZ"},
                      // The label is checked first: nothing of such a save is shown or reported.
                      GarbageCase{"LabelNotInTheGraphWithUnterminatedRecords",
                                  [](StoryState& s) {
                                    FillStrings(s);
                                    StoreText(s.sceneLabel, "zz_99");
                                  },
                                  kGameBlockSize, Landing::kSceneStart, nullptr},
                      // A picture that is there, named by a path leaving the data folders and coming back.
                      GarbageCase{"PathLeavingTheData",
                                  [](StoryState& s) { StoreText(s.planes[0].directory, "BG\\..\\BG"); }, kGameBlockSize,
                                  Landing::kSavedPage, "BG\\..\\BG"},
                      GarbageCase{"MissingPicture", [](StoryState& s) { StoreText(s.planes[0].file, "NOPE"); },
                                  kGameBlockSize, Landing::kSavedPage, "NOPE.PSD"},
                      GarbageCase{"MissingLayer", [](StoryState& s) { StoreText(s.planes[0].layer, "朝"); },
                                  kGameBlockSize, Landing::kSavedPage, "レイヤが見つかりません"},
                      GarbageCase{"MissingLoopingMusic",
                                  [](StoryState& s) {
                                    StoreText(s.sounds[0].directory, "BGM");
                                    StoreText(s.sounds[0].file, "NOPE");
                                    s.soundLoops[0] = 1;
                                  },
                                  kGameBlockSize, Landing::kSavedPage, "NOPE.WMA"},
                      GarbageCase{"StatementPastTheScene", [](StoryState& s) { s.statement = 0xFFFFFFFF; },
                                  kGameBlockSize, Landing::kStoryEnds, nullptr},
                      GarbageCase{"StatementZero", [](StoryState& s) { s.statement = 0; }, kGameBlockSize,
                                  Landing::kSceneStart, nullptr},
                      GarbageCase{"TransitionsOutOfRange",
                                  [](StoryState& s) {
                                    s.planeTransitions[0] = 77;
                                    s.planeTransitions[1] = INT_MIN;
                                  },
                                  kGameBlockSize, Landing::kSavedPage, nullptr},
                      GarbageCase{"CountersAndFlagsFull",
                                  [](StoryState& s) {
                                    std::memset(s.voiceCounters, 0xFF, sizeof s.voiceCounters);
                                    std::memset(s.flags, 0xFF, sizeof s.flags);
                                  },
                                  kGameBlockSize, Landing::kSavedPage, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
