// Small system pictures for the screens: a background per page, buttons made of
// a shape with two looks clipped to it, ink groups for text, and the wait dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "game/shell/stage_fixture.h"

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

inline void AddBackground(psdwriter::Document& document, const std::string& name, unsigned char level) {
  document.layers.push_back(SolidLayer(0, 0, 640, 480, level, name));
}

// A shape and two looks: normal, and hot (pressed, checked).
inline void AddButton(psdwriter::Document& document, const std::string& name, const Box& box,
                      unsigned char level = 80) {
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, level, name));
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, level + 40, name + "_1", 1));
  document.layers.push_back(SolidLayer(box.left, box.top, box.width, box.height, level + 80, name + "_2", 1));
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

inline psdwriter::Bytes SaveLoadPicture() {
  psdwriter::Document document = StagePicture();
  const char* const backgrounds[] = {"ロード１", "ロード２", "セーブ１", "セーブ２"};
  for (int i = 0; i < 4; ++i) AddBackground(document, backgrounds[i], static_cast<unsigned char>(20 + 10 * i));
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
  document.layers.push_back(SolidLayer(20, 20, 200, 50, 200, "飾り枠セーブ"));
  document.layers.push_back(SolidLayer(20, 20, 200, 50, 150, "飾り枠ロード"));
  return psdwriter::WriteDocument(document);
}

}  // namespace test
