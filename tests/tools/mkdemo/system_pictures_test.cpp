// Every system, gallery and sound-room picture that the screens load exists in
// the generated archive with the structure its loader expects.
#include <gtest/gtest.h>

#include "demo/layout.h"
#include "demo_data.h"
#include "picture_checks.h"

namespace demo_test {
namespace {

namespace lay = demo::layout;

// One row of the table below: a layer to find in a picture and the structure it must have.
struct Expected {
  const char* picture;
  const char* layer;
  Structure structure;
  // HasStructure compares this only for kButton, so the rows of other structures leave it at 0.
  int looks = 0;  // buttons: the look layers clipped to the base
};

// The number after kButton must match the count of layers clipped to the base exactly, so adding
// or dropping a look in a picture means changing its row here. It differs between pictures: the
// choices in TEXT have 2, the buttons of START 3 and those of SYSTEM1 4.
const Expected kExpected[] = {
    {"TEXT", "吹き出しなし", Structure::kLayer},  {"TEXT", "吹き出しあり", Structure::kLayer},
    {"TEXT", "名前", Structure::kLayer},          {"TEXT", "デバッグ", Structure::kLayer},
    {"TEXT", "選択肢１", Structure::kButton, 2},  {"TEXT", "選択肢２", Structure::kButton, 2},
    {"TEXT", "選択肢３", Structure::kButton, 2},  {"TEXT", "メッセージ文字", Structure::kInkGroup},
    {"TEXT", "名前文字", Structure::kInkGroup},   {"TEXT", "デバッグ文字", Structure::kInkGroup},
    {"WAIT", "ノーマル", Structure::kLayer},      {"WAIT", "しばらくお待ちください", Structure::kLayer},
    {"START", "1-1", Structure::kButton, 3},      {"START", "1-2", Structure::kButton, 3},
    {"START", "1-3", Structure::kButton, 3},      {"START", "1-4", Structure::kButton, 3},
    {"START", "1-5", Structure::kButton, 3},      {"START", "1-6", Structure::kButton, 3},
    {"START", "2-2", Structure::kButton, 3},      {"START", "2-3", Structure::kButton, 3},
    {"START", "2-4", Structure::kButton, 3},      {"START", "2-5", Structure::kButton, 3},
    {"START", "2-6", Structure::kButton, 3},      {"MENU", "セーブ", Structure::kButton, 3},
    {"MENU", "ロード", Structure::kButton, 3},    {"MENU", "スキップ", Structure::kButton, 3},
    {"MENU", "消去", Structure::kButton, 3},      {"MENU", "システム", Structure::kButton, 3},
    {"MENU", "終了", Structure::kButton, 3},      {"SAVELOAD", "ページ１", Structure::kButton, 2},
    {"SAVELOAD", "ページ２", Structure::kButton, 2}, {"SAVELOAD", "バー１", Structure::kButton, 2},
    {"SAVELOAD", "バー２", Structure::kButton, 2}, {"SAVELOAD", "バー３", Structure::kButton, 2},
    {"SAVELOAD", "バー４", Structure::kButton, 2}, {"SAVELOAD", "バー５", Structure::kButton, 2},
    {"SAVELOAD", "戻る", Structure::kButton, 3},  {"SAVELOAD", "文字１", Structure::kInkGroup},
    {"SAVELOAD", "文字２", Structure::kInkGroup}, {"SAVELOAD", "文字３", Structure::kInkGroup},
    {"SAVELOAD", "文字４", Structure::kInkGroup}, {"SAVELOAD", "文字５", Structure::kInkGroup},
    {"SAVELOAD", "飾り枠セーブ", Structure::kLayer}, {"SAVELOAD", "飾り枠ロード", Structure::kLayer},
    {"SYSTEM", "メッセージ", Structure::kButton, 2}, {"SYSTEM", "BGM", Structure::kButton, 2},
    {"SYSTEM", "ボイス", Structure::kButton, 2},  {"SYSTEM", "効果音", Structure::kButton, 2},
    {"SYSTEM", "画面効果", Structure::kButton, 2}, {"SYSTEM", "OK", Structure::kButton, 3},
    {"SYSTEM", "キャンセル", Structure::kButton, 3}, {"SYSTEM1", "普通", Structure::kButton, 4},
    {"SYSTEM1", "速い", Structure::kButton, 4},   {"SYSTEM5", "ON", Structure::kButton, 4},
    {"SYSTEM5", "OFF", Structure::kButton, 4},    {"CALENDAR", "7/", Structure::kFullLayer},
    {"LOGO", "ビデ倫", Structure::kFullLayer},    {"LOGO", "タルミナ", Structure::kFullLayer},
    {"CGMENU", "QUILBE", Structure::kButton, 3},  {"CGMENU", "PORVIN", Structure::kButton, 3},
    {"CGMENU", "NESSEL", Structure::kButton, 3},  {"CGMENU", "TAVA", Structure::kButton, 3},
    {"CGMODE", "戻る", Structure::kButton, 3},    {"CGMODE", "前へ", Structure::kButton, 3},
    {"CGMODE", "次へ", Structure::kButton, 3},    {"SOUND", "戻る", Structure::kButton, 3},
    {"HISTORY", "履歴名前", Structure::kInkGroup}, {"HISTORY", "履歴本文", Structure::kInkGroup},
    {"HISTORY", "スクロールバー", Structure::kLayer}, {"HISTORY", "つまみ", Structure::kLayer},
    {"HISTORY", "ボイス", Structure::kButton, 3}, {"HISTORY", "戻る", Structure::kButton, 3},
};

// Looking the picture up again for each row costs only an archive search, because a Psd is a view
// into the mapping. EXPECT lets the loop go on, so one run reports all failing rows; a missing
// picture fails once for each of its rows.
TEST(DemoPictures, EveryNamedLayerHasItsStructure) {
  for (const Expected& e : kExpected) {
    const Psd psd = Archive::Get().Picture(e.picture);
    EXPECT_TRUE(HasStructure(psd, e.layer, e.structure, e.looks)) << e.picture << " / " << e.layer;
  }
}

TEST(DemoPictures, NumberedLayersOfSettingsCalendarAndSoundRoom) {
  // The setting rows name their buttons without padding, "0" to "10", which makes 11 buttons in
  // each of three pictures. The calendar days and sound tracks below use two digits, so day 7 is
  // the layer "07".
  for (const char* row : {"SYSTEM2", "SYSTEM3", "SYSTEM4"})
    for (int j = 0; j <= 10; ++j)
      EXPECT_TRUE(HasStructure(Archive::Get().Picture(row), std::to_string(j).c_str(), Structure::kButton, 4)) << row << " " << j;
  for (int day = 1; day <= 31; ++day)
    EXPECT_TRUE(HasStructure(Archive::Get().Picture("CALENDAR"), TwoDigits(day).c_str(), Structure::kLayer)) << day;
  // The tracks are split over two pictures but numbered through: 1 to 11 lie in SOUND1 and 12 to
  // 22 in SOUND2, where the first layer is "12" and not "01".
  for (int track = 1; track <= 22; ++track)
    EXPECT_TRUE(HasStructure(Archive::Get().Picture(track <= 11 ? "SOUND1" : "SOUND2"), TwoDigits(track).c_str(),
                             Structure::kButton, 4))
        << track;
}

// Screens load their background from layer 0; the save/load screen loads two
// pages from layer 0 (load) or layer 2 (save).
TEST(DemoPictures, ScreenBackgroundsLieAtTheirLayerIndexes) {
  // These layers are reached by index and not by name, so inserting a layer below one of them
  // breaks the screen even if all names stay right.
  for (const char* screen : {"START", "SYSTEM", "CGMENU", "CGMODE", "SOUND", "HISTORY"})
    EXPECT_TRUE(IsFullCanvasLayer(Archive::Get().Picture(screen), 0)) << screen;
  for (int page = 0; page < 4; ++page) EXPECT_TRUE(IsFullCanvasLayer(Archive::Get().Picture("SAVELOAD"), page)) << page;
  const Psd menu = Archive::Get().Picture("MENU");
  // Layer 0 is read without a name lookup, so the picture must have at least one layer before the
  // checks go on.
  ASSERT_GT(menu.Info().layerCount, 0);
  EXPECT_EQ(menu.Layer(0).clippedCount, 0);
  EXPECT_EQ(menu.Layer(0).clipping, 0);
  // OpaquePixels also gives 0 for a layer without a transparency channel, so this proves both that
  // the channel exists and that it is not blank.
  EXPECT_GT(menu.OpaquePixels(0), 0);
}

TEST(DemoPictures, MessageTextIsAGridOf44CellsAndThreeLinesUnderTheChoices) {
  const Psd text = Archive::Get().Picture("TEXT");
  const Grid message = TextGrid(text, "メッセージ文字", 12, 36);
  EXPECT_EQ(message.cells, lay::kLineCells);
  EXPECT_EQ(message.lines, lay::kPageLines);
  const char* choices[] = {"選択肢１", "選択肢２", "選択肢３"};
  for (int i = 0; i < 3; ++i) {
    const VRN::PsdLayerInfo button = text.Layer(text.Find(choices[i]));
    // Choice i covers line i of the message: if the message starts at 350, the buttons start at
    // 350, 386 and 422, each one line high.
    EXPECT_EQ(button.top, message.top + 36 * i) << choices[i];
    EXPECT_EQ(button.height, 36) << choices[i];
    EXPECT_LE(button.left, message.left) << choices[i];
    // The button must reach at least to the end of a full line, measured from the message's left
    // edge; with 44 cells that is 528 pixels.
    EXPECT_GE(button.left + button.width, message.left + 12 * lay::kLineCells) << choices[i];
  }
  // The name plate's 24-pixel line holds the longest plate text of 14 cells and
  // the choice caption.
  const Grid name = TextGrid(text, "名前文字", 12, 24);
  EXPECT_GE(name.cells, 15);
  // Exactly one line: a box of 24 to 47 pixels passes, and one of 48 would count as two.
  EXPECT_EQ(name.lines, 1);
  // Slot labels: the 16-pixel default font (8-pixel cells) from a 24-pixel origin.
  const Psd saveLoad = Archive::Get().Picture("SAVELOAD");
  // The first and the last of the five slot labels stand for the rest.
  for (const char* label : {"文字１", "文字５"}) {
    const Grid slot = TextGrid(saveLoad, label, 8, 16);
    // The first 3 cells are the 24-pixel origin in 8-pixel cells. The sum of 35 cells asks for a
    // box at least 280 pixels wide.
    EXPECT_GE(slot.cells, 3 + 31 + 1) << label;
    EXPECT_GE(slot.lines, 1) << label;
  }
}

// The history screen types 20-pixel glyphs (10-pixel cells) in rows of 26
// pixels: both columns take a line of 44 bytes, hold the same rows, and the
// voice mark, the scroll track and the thumb lie beside those rows.
TEST(DemoPictures, HistoryRowsHoldAWholeLineAndLieBesideTheMarkAndTheTrack) {
  const Psd history = Archive::Get().Picture("HISTORY");
  const Grid plates = TextGrid(history, "履歴名前", 10, 26);
  const Grid lines = TextGrid(history, "履歴本文", 10, 26);
  EXPECT_GE(lines.cells, 44 + 2);
  EXPECT_GE(lines.lines, 10);
  // A name plate and its text share a row, so both columns need the same top and the same number
  // of rows.
  EXPECT_EQ(plates.lines, lines.lines);
  EXPECT_EQ(plates.top, lines.top);
  const VRN::PsdLayerInfo mark = history.Layer(history.Find("ボイス"));
  EXPECT_LE(mark.left + mark.width, plates.left);
  EXPECT_GE(mark.top, lines.top);
  // The mark has to fit inside the first row, between lines.top and 26 pixels below it.
  EXPECT_LE(mark.top + mark.height, lines.top + 26);
  const VRN::PsdLayerInfo track = history.Layer(history.Find("スクロールバー"));
  const VRN::PsdLayerInfo thumb = history.Layer(history.Find("つまみ"));
  // The track starts after the last whole cell: with the text at 100 and 46 cells, at 560 or
  // further right.
  EXPECT_GE(track.left, lines.left + 10 * lines.cells);
  EXPECT_EQ(thumb.top, track.top);
  // The thumb starts level with the track and is shorter, which leaves it room to travel.
  EXPECT_LT(thumb.height, track.height);
  // Together with the next line this demands that thumb and track overlap sideways, without asking
  // for equal widths or centres.
  EXPECT_LT(thumb.left, track.left + track.width);
  EXPECT_GT(thumb.left + thumb.width, track.left);
}

}  // namespace
}  // namespace demo_test
