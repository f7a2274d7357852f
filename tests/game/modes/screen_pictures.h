// Small system pictures for the screens: a background per page, buttons made of
// a shape with two looks clipped to it, ink groups for text, and the wait dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/story_pictures.h"
#include "game/shell/stage_fixture.h"
#include "support/temp_directory.h"

namespace test {

struct Box {
  int left, top, width, height;
  POINT Centre() const { return {left + width / 2, top + height / 2}; }
};

inline psdwriter::Document StagePicture() {
  psdwriter::Document document;
  document.width = 640;
  document.height = 480;
  document.merged.assign(3, psdwriter::Bytes(640 * 480, 0));
  return document;
}

// Hidden as a painter leaves the layers the program shows itself.
inline psdwriter::Layer Hidden(psdwriter::Layer layer) {
  layer.flags |= 2;
  return layer;
}

inline void AddBackground(psdwriter::Document& document, const std::string& name, unsigned char level,
                          bool hidden = false) {
  psdwriter::Layer layer = SolidLayer(0, 0, 640, 480, level, name);
  document.layers.push_back(hidden ? Hidden(std::move(layer)) : std::move(layer));
}

// A shape and two looks: normal, and hot (pressed, checked). As in the title's
// pictures, the shape and every look but the normal one are hidden.
inline constexpr unsigned char kButtonLevel = 80;
constexpr std::uint32_t NormalLook(unsigned char level = kButtonLevel) { return Grey(level + 40); }

inline void AddButton(psdwriter::Document& document, const std::string& name, const Box& box,
                      unsigned char level = kButtonLevel) {
  document.layers.push_back(Hidden(SolidLayer(box.left, box.top, box.width, box.height, level, name)));
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, level + 40, name + "_1", 1));
  document.layers.push_back(Hidden(SolidLayer(box.left, box.top, box.width, box.height, level + 80, name + "_2", 1)));
}

inline void AddInks(psdwriter::Document& document, const std::string& name, const Box& box) {
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, 0, name));
  document.layers.push_back(SolidLayer(box.left + 1, box.top + 1, box.width, box.height, 10, name + "_影", 1));
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, 250, name + "_本体", 1));
}

inline psdwriter::Bytes WaitPicture() {
  psdwriter::Document document = StagePicture();
  document.layers = {SolidLayer(500, 10, 130, 40, 90, "ノーマル"),
                     SolidLayer(510, 20, 110, 20, 230, "しばらくお待ちください")};
  return psdwriter::WriteDocument(document);
}

// "SAVELOAD": the load screen's two pages, the save screen's two, page tabs,
// five bars with a label each, the back button and the two title frames.
inline Box SlotBar(int k) { return {90, 100 + 60 * k, 450, 50}; }
inline Box PageTab(int i) { return {450 + 50 * i, 40, 40, 40}; }
inline constexpr Box kSaveLoadBack{480, 420, 120, 40};
inline constexpr Box kSaveLoadTitleFrame{20, 20, 200, 50};
// Backgrounds 0 and 1 are the load screen's pages, 2 and 3 the save screen's.
constexpr unsigned char SaveLoadBackgroundLevel(int i) { return static_cast<unsigned char>(20 + 10 * i); }
inline constexpr unsigned char kSaveTitleLevel = 200;
inline constexpr unsigned char kLoadTitleLevel = 150;

inline psdwriter::Bytes SaveLoadPicture() {
  psdwriter::Document document = StagePicture();
  const char* const backgrounds[] = {"ロード１", "ロード２", "セーブ１", "セーブ２"};
  for (int i = 0; i < 4; ++i) AddBackground(document, backgrounds[i], SaveLoadBackgroundLevel(i), i > 0);
  AddButton(document, "ページ１", PageTab(0));
  AddButton(document, "ページ２", PageTab(1));
  const char* const bars[] = {"バー１", "バー２", "バー３", "バー４", "バー５"};
  const char* const labels[] = {"文字１", "文字２", "文字３", "文字４", "文字５"};
  for (int k = 0; k < 5; ++k) {
    AddButton(document, bars[k], SlotBar(k));
    const Box bar = SlotBar(k);
    AddInks(document, labels[k], {bar.left + 10, bar.top + 9, bar.width - 20, 32});
  }
  AddButton(document, "戻る", kSaveLoadBack);
  const Box frame = kSaveLoadTitleFrame;
  document.layers.push_back(
      Hidden(SolidLayer(frame.left, frame.top, frame.width, frame.height, kSaveTitleLevel, "飾り枠セーブ")));
  document.layers.push_back(
      SolidLayer(frame.left, frame.top, frame.width, frame.height, kLoadTitleLevel, "飾り枠ロード"));
  return psdwriter::WriteDocument(document);
}

// "SYSTEM" and its five rows "SYSTEM1" … "SYSTEM5": labels, OK and Cancel,
// and the options of each row side by side.
inline Box SettingLabel(int row) { return {40, 60 + 60 * row, 150, 40}; }
inline Box SettingOption(int row, int option) { return {220 + 36 * option, 60 + 60 * row, 30, 40}; }
inline constexpr Box kSettingOk{300, 412, 140, 40};
inline constexpr Box kSettingCancel{456, 412, 140, 40};

inline psdwriter::Bytes SettingsPicture() {
  psdwriter::Document document = StagePicture();
  AddBackground(document, "システム", 30);
  const char* const labels[] = {"メッセージ", "BGM", "ボイス", "効果音", "画面効果"};
  for (int row = 0; row < 5; ++row) AddButton(document, labels[row], SettingLabel(row));
  AddButton(document, "OK", kSettingOk);
  AddButton(document, "キャンセル", kSettingCancel);
  return psdwriter::WriteDocument(document);
}

inline psdwriter::Bytes SettingRowPicture(int row) {
  std::vector<std::string> names;
  if (row == 0)
    names = {"普通", "速い"};
  else if (row == 4)
    names = {"ON", "OFF"};
  else
    for (int j = 0; j <= 10; ++j) names.push_back(std::to_string(j));
  psdwriter::Document document = StagePicture();
  for (std::size_t j = 0; j < names.size(); ++j) {
    // A radio option shows part layer 3 while hot and checked.
    const Box box = SettingOption(row, static_cast<int>(j));
    AddButton(document, names[j], box);
    document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, 250, names[j] + "_3", 1));
  }
  return psdwriter::WriteDocument(document);
}

// A picture of a background and push buttons at the given places.
inline psdwriter::Bytes ButtonsPicture(const std::string& background,
                                       const std::vector<std::pair<std::string, Box>>& buttons) {
  psdwriter::Document document = StagePicture();
  AddBackground(document, background, 40);
  for (const auto& [name, box] : buttons) AddButton(document, name, box);
  return psdwriter::WriteDocument(document);
}

// A column of buttons, one below the other.
inline Box InColumn(int i) { return {400, 60 + 44 * i, 200, 36}; }

inline std::vector<std::pair<std::string, Box>> Column(const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, Box>> buttons;
  for (std::size_t i = 0; i < names.size(); ++i) buttons.push_back({names[i], InColumn(static_cast<int>(i))});
  return buttons;
}

// "SOUND1" holds tracks 01..11, "SOUND2" tracks 12..22, each in a column.
inline Box TrackBox(int track) { return {track <= 11 ? 20 : 330, 20 + 40 * ((track - 1) % 11), 280, 34}; }

inline psdwriter::Bytes TrackPicture(int firstTrack) {
  psdwriter::Document document = StagePicture();
  for (int track = firstTrack; track < firstTrack + 11; ++track) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", track);
    AddButton(document, name, TrackBox(track));
  }
  return psdwriter::WriteDocument(document);
}

// The sound room as the demo has it: a background with its back button and the two
// pages of tracks; only the title music, M20, is there, so a track asked for and
// missing is reported by name.
inline void WriteSoundRoom(const TempDirectory& directory) {
  directory.Write("SOUND/SOUND.PSD", ButtonsPicture("背景", {{"戻る", {500, 430, 120, 38}}}));
  directory.Write("SOUND/SOUND1.PSD", TrackPicture(1));
  directory.Write("SOUND/SOUND2.PSD", TrackPicture(12));
  directory.MakeDirectory("BGM");
  std::filesystem::copy_file(std::filesystem::path(ORVANE_TEST_SOUNDS) / "tone-1000-6s.wma", directory.Host("BGM/M20.WMA"));
}

// A gallery page picture: thumbnails "01" … "09" in three rows of three.
inline Box ThumbnailBox(int t) { return {40 + 160 * (t % 3), 74 + 122 * (t / 3), 144, 108}; }

inline psdwriter::Bytes ThumbnailPicture() {
  psdwriter::Document document = StagePicture();
  for (int t = 0; t < 9; ++t) AddButton(document, "0" + std::to_string(t + 1), ThumbnailBox(t));
  return psdwriter::WriteDocument(document);
}

}  // namespace test
