// The main scenario's set-up on a real (headless) program: the profile's keys,
// the data locations, the system data read and written back, and the stage it
// builds on the view, with a missing, garbage or archived system picture.
#include "game/runtime/stage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/files/resource.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage_note.h"
#include "game/runtime/wait_dialog.h"
#include "game/shell/main_scenario.h"
#include "game/shell/stage_fixture.h"
#include "platform/backend/headless/headless.h"
#include "support/program_test.h"
#include "support/temp_directory.h"
#include "tools/arcpack/archive_writer.h"

namespace {

// What the stage looked like once it was built, seen from the main scenario's thread.
struct StageRecord {
  std::vector<std::string> children;
  // Kept only to be compared with the addresses of the stage's own members; the tests don't reach
  // through them.
  std::vector<const VRN::CLayerControl*> layers;
  std::vector<int> visible;
  int width = 0, height = 0;
  // Starts as true, like choicesEnabled below, because the set-up is expected to turn it off. A
  // record that was never filled can't pass that check.
  bool composing = true;
  bool messageWindowLoaded[Stage::kMessageWindowPictures] = {};
  bool debugShown[2] = {};
  bool choicesEnabled = true;
  DWORD choiceHotMask = 0;
  int inkCount[Stage::kTextLayers] = {};
  bool scenariosAdopted = false;
  std::string baseDirectory, cdRomRoot;
  bool archiveOpen = false;
  RunMode runMode = RunMode::Normal;
  std::uint32_t firstReadMark = 0;
};

// The stage as the main scenario's body finds it, before anything is drawn.
StageRecord Record(CMainScenario& main) {
  // Copies names, sizes and flags out of the live stage, so the tests can check them after the
  // program has closed.
  Stage& stage = GetStage();
  StageRecord r;
  for (int i = 0; i < stage.viewport.GetChildCount(); ++i) {
    r.children.push_back(stage.viewport.GetChild(i)->GetName());
    r.layers.push_back(stage.viewport.GetChild(i));
    r.visible.push_back(stage.viewport.GetChild(i)->IsVisible());
  }
  r.width = stage.viewport.GetImage()->GetWidth();
  r.height = stage.viewport.GetImage()->GetHeight();
  r.composing = (stage.viewport.GetFlags() & VRN::CLayerControl::kComposes) != 0;
  for (int i = 0; i < Stage::kMessageWindowPictures; ++i)
    r.messageWindowLoaded[i] = stage.messageWindow[i].GetImage()->IsValid();
  r.debugShown[0] = stage.messageWindow[Stage::kDebugPanel].IsVisible();
  r.debugShown[1] = stage.texts[Stage::kDebugText].IsVisible();
  // True if even one button is enabled, so a single false covers all three.
  r.choicesEnabled = stage.choices[0].IsEnabled() || stage.choices[1].IsEnabled() || stage.choices[2].IsEnabled();
  r.choiceHotMask = stage.choices[2].GetStateMask(VRN::CLayerControlButton::kHot);
  for (int i = 0; i < Stage::kTextLayers; ++i) r.inkCount[i] = stage.texts[i].GetPartLayerCount();
  // Samples the far ends of the arrays: the last channel, its last plane, the first text, and the
  // two single objects. The qualified calls ask for the parent in the scenario tree, which is
  // separate from the layers' place in the viewport.
  r.scenariosAdopted = stage.channels[31].GetParent() == &main &&
                       stage.planes[31][3].VRN::CScenario::GetParent() == &main &&
                       stage.texts[0].VRN::CScenario::GetParent() == &main && GetWaitDialog().GetParent() == &main &&
                       GetStageNote().GetParent() == &main;
  const VRN::DataLocations& data = VRN::GetDataLocations();
  r.baseDirectory = data.baseDirectory;
  r.cdRomRoot = data.cdRomRoot;
  r.archiveOpen = data.archive.GetData() != nullptr;
  GameState& state = GetGameState();
  r.runMode = state.runMode;
  r.firstReadMark = state.system.readMarks[0];
  return r;
}

// Runs a whole program for each test. A test first writes its profile and pictures, may set the
// two hooks, then calls Run and checks the record, the caption and the message boxes.
class StageSetUp : public test::ProgramTest {
 protected:
  void WriteTextPicture(const std::string& relative = "SYSTEM/TEXT.PSD") {
    directory_.Write(relative, test::TextPicture());
  }

  // Runs the program until the stage is built, then closes it as the user would.
  StageRecord Run() {
    StageRecord record;
    bool recorded = false;
    test::RunOptions options;
    // The runner's own drawing is turned off because the callback below records the stage before
    // its first drawing and then draws it itself.
    options.drawStage = false;
    options.restPointer = false;
    ProgramTest::Run(
        [&](CMainScenario& main) {
          // Must come before the hooks and the drawing below: it has to see the flags and layers
          // as set-up left them.
          record = Record(main);
          if (play_) play_(GetGameState());
          if (act_) act_(main);
          recorded = true;
          // The stage drawn as the mode loop begins, then no modes: the test closes the program.
          Stage& stage = GetStage();
          stage.viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
          stage.viewport.Recompose(nullptr, 1, 1);
        },
        [&] {
          // The caption is read here, while the frame window still exists, and kept for the checks
          // after the program has ended.
          char text[256] = "";
          GetWindowTextA(FrameWindow(), text, sizeof text);
          caption_ = text;
        },
        options);
    // Tells a body that never ran, or stopped early, from a stage that was really built as
    // recorded.
    EXPECT_TRUE(recorded);
    return record;
  }
  std::vector<backend::MessageBoxRequest> Boxes() { return backend::headless::Instance().TakeShownMessageBoxes(); }

  std::function<void(GameState&)> play_;     // what the story changed before the program ends
  std::function<void(CMainScenario&)> act_;  // what a mode did on the built stage
  std::string caption_;
};

TEST_F(StageSetUp, TheTitleIsTheCaptionOverPlanesMessageWindowChoicesAndTextsInDrawingOrder) {
  WriteProfile("[SCENARIO]\nTITLE=灯台の夏\n");
  WriteTextPicture();
  const StageRecord r = Run();
  EXPECT_EQ(caption_, "灯台の夏");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 480);
  EXPECT_FALSE(r.composing) << "the viewport draws once the body begins";

  // 32 channels of 4 planes make 128 layers, followed by 5 window pictures, 3 choices and 3 texts:
  // 139 in all. A name gives the plane first and the channel second, so Layer[2][5] lies at 4 * 5
  // + 2 = 22, while the planes array is indexed the other way round, by channel and then plane.
  ASSERT_EQ(r.children.size(), 128u + 5 + 3 + 3);
  EXPECT_EQ(r.children[0], "Layer[0][0]");
  EXPECT_EQ(r.children[1], "Layer[1][0]");
  EXPECT_EQ(r.children[4 * 5 + 2], "Layer[2][5]");
  EXPECT_EQ(r.children[127], "Layer[3][31]");
  const std::vector<std::string> window(r.children.begin() + 128, r.children.begin() + 133);
  EXPECT_EQ(window, (std::vector<std::string>{"吹き出しなし", "吹き出しあり", "名前", "デバッグ", "オート"}));
  Stage& stage = GetStage();
  // Starts at 133, after the 128 planes and 5 window pictures. The choices and texts are compared
  // by address, and their order in the viewport is the order they are drawn in.
  const std::vector<const VRN::CLayerControl*> over(r.layers.begin() + 133, r.layers.end());
  EXPECT_EQ(over, (std::vector<const VRN::CLayerControl*>{&stage.choices[0], &stage.choices[1], &stage.choices[2],
                                                          &stage.texts[0], &stage.texts[1], &stage.texts[2]}));
  // Index 1 is Layer[1][0], the second plane of the first channel; the other 138 layers must be
  // hidden.
  for (std::size_t i = 0; i < r.visible.size(); ++i)
    EXPECT_EQ(r.visible[i], i == 1) << r.children[i] << ": only the black ground of plane 0 shows";
  for (bool loaded : {r.messageWindowLoaded[0], r.messageWindowLoaded[1], r.messageWindowLoaded[2]})
    EXPECT_TRUE(loaded);
  EXPECT_FALSE(r.messageWindowLoaded[Stage::kDebugPanel]) << "no debug window: emptied";
  EXPECT_FALSE(r.choicesEnabled);
  EXPECT_EQ(r.choiceHotMask, 1u);
  // The two inks are the shadow and the body in the picture's message group. The debug group has
  // the same two, but without the debug window its text takes none.
  EXPECT_EQ(r.inkCount[Stage::kMessageText], 2);
  EXPECT_EQ(r.inkCount[Stage::kDebugText], 0);
  EXPECT_TRUE(r.scenariosAdopted);
  EXPECT_EQ(r.baseDirectory, ".\\");
  EXPECT_FALSE(r.archiveOpen);
}

// The same picture as in the test above, so the profile's WINDOW=1 alone brings in the debug panel
// and its two inks.
TEST_F(StageSetUp, TheDebugWindowShowsItsPictureAndText) {
  WriteProfile("[DEBUG]\nWINDOW=1\n");
  WriteTextPicture();
  const StageRecord r = Run();
  EXPECT_TRUE(r.debugShown[0]);
  EXPECT_TRUE(r.debugShown[1]);
  EXPECT_EQ(r.inkCount[Stage::kDebugText], 2);
  EXPECT_EQ(caption_, "VRN::CWindow") << "no title: the caption stays";
}

TEST_F(StageSetUp, TheDefaultArchiveIsTheProgramsNameWithArcInTheBaseDirectory) {
  WriteProfile("[SCENARIO]\nBASEDIR=data\n");
  // No loose TEXT.PSD is written in this test, so a loaded message window proves that the archive
  // was found and read. Its entry carries no SYSTEM folder in the name.
  directory_.Write("data/game_tests.arc", arcpack::BuildArchive({{"TEXT.PSD", test::TextPicture()}}));
  const StageRecord r = Run();
  EXPECT_EQ(r.baseDirectory, "data\\");
  EXPECT_TRUE(r.archiveOpen);
  EXPECT_TRUE(r.messageWindowLoaded[Stage::kPlainWindow]) << "TEXT came from the archive";
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StageSetUp, AVolumeNoDriveCarriesFallsBackToTheDefaultRoot) {
  // BASEDIR isn't set, so the base directory is the program's own folder, which has no game.arc.
  // The file lies only under data, the root that DEFAULT gives once the volume isn't found.
  WriteProfile("[CDROM]\nDEFAULT=data\nVOLUME=NO_SUCH_DISC\n[SCENARIO]\nARCHIVE=game.arc\n");
  directory_.Write("data/game.arc", arcpack::BuildArchive({{"TEXT.PSD", test::TextPicture()}}));
  const StageRecord r = Run();
  EXPECT_EQ(r.cdRomRoot, "data\\");
  EXPECT_TRUE(r.archiveOpen) << "the archive is looked for at the CD-ROM root after the base directory";
}

// Bad input for the profile, the archive or both. No case has a loose system picture, so every one
// of them ends with TEXT missing.
struct BadDataCase {
  const char* name;
  std::string profile;  // written as it is, after the entry line
  std::string archive;  // game_tests.arc when not empty
};

void PrintTo(const BadDataCase& c, std::ostream* out) { *out << c.name; }

class StageBadData : public StageSetUp, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(StageBadData, TheStageStaysEmptyAfterTheReportAndNothingBreaks) {
  WriteProfile(GetParam().profile);
  // An empty archive text means that no file is written at all, which differs from a file of zero
  // length.
  if (!GetParam().archive.empty()) directory_.Write("game_tests.arc", GetParam().archive);
  const StageRecord r = Run();
  // The layers are there even without the picture: the same 139 as in a good start, only with no
  // images or inks in them.
  EXPECT_EQ(r.children.size(), 139u);
  EXPECT_FALSE(r.messageWindowLoaded[Stage::kPlainWindow]);
  EXPECT_EQ(r.inkCount[Stage::kMessageText], 0);
  const auto boxes = Boxes();
  // A broken archive must not add a box of its own: NoSettings, which has no archive, and the
  // three bad archives all end with the same single report.
  ASSERT_EQ(boxes.size(), 1u) << "the missing picture is reported once, and ignored";
  EXPECT_NE(boxes[0].text.find("TEXT"), std::string::npos) << boxes[0].text;
}

// Keeps the first half of a real archive, so its opening bytes are right and the data ends too
// soon.
std::string TruncatedArchive() {
  std::vector<unsigned char> bytes = arcpack::BuildArchive({{"TEXT.PSD", test::TextPicture()}});
  bytes.resize(bytes.size() / 2);
  return std::string(bytes.begin(), bytes.end());
}

using namespace std::string_literals;

// The profile text begins with a zero byte, so it needs the s suffix, which keeps the literal's
// full length. Turned into a string from a plain pointer it would end at that first byte and leave
// an empty profile, the same as NoSettings.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StageBadData,
    ::testing::Values(BadDataCase{"NoSettings", "", ""},
                      BadDataCase{"GarbageProfile", "\x00\xff[\x81\n=\x1a\r\r[SCENARIO\nTITLE"s, ""},
                      BadDataCase{"GarbageArchive", "", std::string(5000, '\xA5')},
                      BadDataCase{"TruncatedArchive", "", TruncatedArchive()}, BadDataCase{"TinyArchive", "", "AR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageSetUp, TheWaitDialogLiesOverEverythingWhileShownAndLeavesWhenHidden) {
  WriteProfile("");
  WriteTextPicture();
  psdwriter::Document wait;
  wait.width = 640;
  wait.height = 480;
  wait.merged.assign(3, psdwriter::Bytes(640 * 480, 0));
  wait.layers = {test::SolidLayer(200, 200, 240, 60, 90, "ノーマル"),
                 test::SolidLayer(220, 220, 200, 20, 230, "しばらくお待ちください")};
  directory_.Write("SYSTEM/WAIT.PSD", psdwriter::WriteDocument(wait));
  // Filled by the hook while the program runs and checked after it has closed. Each field starts
  // at the value that fails its check, so a hook that never ran is noticed.
  struct Seen {
    bool running = false, pictureLoaded = false, textShown = false, onTop = false;
    bool runningAfter = true, shownAfter = true;
    int childrenAfter = 0;
  } seen;
  act_ = [&seen](CMainScenario& main) {
    Stage& stage = GetStage();
    CBaseScenario::CWaitDialog& dialog = GetWaitDialog();
    // Picture 7 lies beyond what WAIT.PSD holds, and the dialog is expected to fall back to
    // picture 0 and still report 1.
    EXPECT_EQ(main.ShowWaitDialog(1, 7), 1);
    seen.running = dialog.IsRunning();
    seen.pictureLoaded = dialog.picture.GetImage()->IsValid();
    seen.textShown = dialog.picture.IsVisible() && dialog.text.GetImage()->IsValid();
    const int count = stage.viewport.GetChildCount();
    // Later children are drawn over earlier ones, so the last two places put the dialog above the
    // stage, with its text over its picture.
    seen.onTop =
        stage.viewport.GetChild(count - 2) == &dialog.picture && stage.viewport.GetChild(count - 1) == &dialog.text;
    // The first argument of 0 hides the dialog. The count is taken straight after, so the picture
    // and text must have left the viewport by the time the call returns.
    EXPECT_EQ(main.ShowWaitDialog(0, -1), 1);
    seen.runningAfter = dialog.IsRunning();
    seen.shownAfter = dialog.picture.IsVisible() || dialog.text.IsVisible();
    seen.childrenAfter = stage.viewport.GetChildCount();
  };
  Run();
  EXPECT_TRUE(seen.running);
  EXPECT_TRUE(seen.pictureLoaded) << "picture 7 is picture 0";
  EXPECT_TRUE(seen.textShown);
  EXPECT_TRUE(seen.onTop);
  EXPECT_FALSE(seen.runningAfter);
  EXPECT_FALSE(seen.shownAfter);
  EXPECT_EQ(seen.childrenAfter, 139) << "both left the viewport";
  EXPECT_TRUE(Boxes().empty());
}

// A file that can't be opened gives an empty vector, so a missing save fails the size or content
// check and isn't reported separately.
std::vector<unsigned char> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The run mode, whether the story changes the system data, and whether SAVE00.DAT has to be
// rewritten because of it.
struct WriteBackCase {
  const char* name;
  int doNotRun;
  bool changed;
  bool written;
};

void PrintTo(const WriteBackCase& c, std::ostream* out) { *out << c.name; }

class SystemDataWriteBack : public StageSetUp, public ::testing::WithParamInterface<WriteBackCase> {};

TEST_P(SystemDataWriteBack, Save00IsReadAtStartAndWrittenAtTheEndOnlyWhenChangedInNormalMode) {
  const WriteBackCase& c = GetParam();
  WriteProfile("", "DONOTRUN=" + std::to_string(c.doNotRun) + "\n");
  WriteTextPicture();
  // 0x90 is 144 bytes. The read marks start at 0x88 and take 4 bytes each, low byte first, so the
  // file ends right after the second mark, at 0x8C to 0x8F.
  std::vector<unsigned char> old(0x90, 0);
  old[0x88] = 7;  // read mark of the first scene; the file is short, the rest reads as zero
  directory_.Write("SAVE00.DAT", old);
  play_ = [&c](GameState& state) {
    // Changed in every case, although it belongs to the story and not to the system data. In
    // NormalUnchanged the file must stay as it was in spite of it.
    state.story.statement = 99;
    if (c.changed) state.system.readMarks[1] = 3;
  };
  const StageRecord r = Run();
  EXPECT_EQ(r.firstReadMark, 7u);
  EXPECT_EQ(r.runMode, c.doNotRun ? RunMode::DoNotRun : RunMode::Normal);

  const auto file = ReadHostFile(directory_.Host("SAVE00.DAT"));
  // The byte comparison also covers the length: an unwanted write would turn the 144 bytes into a
  // full block.
  if (!c.written) {
    EXPECT_EQ(file, old) << "the old file stays";
  } else {
    // A write puts out the whole 65536 byte block, even though only 144 bytes were read. The old
    // mark 7 must survive next to the new 3.
    ASSERT_EQ(file.size(), 65536u);
    EXPECT_EQ(file[0x88], 7);
    EXPECT_EQ(file[0x8C], 3);
  }
  // Compared after the program has ended. With DoNotRun the file is left alone, but the copy in
  // memory must still match the changed data.
  EXPECT_EQ(std::memcmp(&GetGameState().system, &GetGameState().systemWritten, sizeof(SystemData)), 0)
      << "the last-written copy follows in every mode";
}

// Only a change in normal mode leads to a write; the other two cases each take away one of the two
// conditions.
INSTANTIATE_TEST_SUITE_P(Modes, SystemDataWriteBack,
                         ::testing::Values(WriteBackCase{"NormalChanged", 0, true, true},
                                           WriteBackCase{"NormalUnchanged", 0, false, false},
                                           WriteBackCase{"DoNotRunChanged", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
