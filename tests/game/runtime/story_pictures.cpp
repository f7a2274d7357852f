/*
 * Builds PSD files in memory from solid grey layers and writes them into a temporary game folder,
 * under SYSTEM, BG, CHAR and EVENT. The system picture is laid out from the header's line
 * constants, so a test that works out a pixel from those constants finds the matching layer there.
 * Each layer list passes through one wrapper that makes it a 640 by 480 document before it is
 * written.
 */
#include "game/runtime/story_pictures.h"

#include <windows.h>

#include "game/shell/stage_fixture.h"
#include "tools/psd/psd_writer.h"

#include <string>
#include <vector>

namespace test {
namespace {

// The merged image is filled with 0x77 (119), a level none of the layers here has, so a pixel that
// came from it can't be mistaken for a layer.
psdwriter::Bytes Document(std::vector<psdwriter::Layer> layers) {
  psdwriter::Document document;
  document.width = 640;
  document.height = 480;
  document.merged.assign(3, psdwriter::Bytes(640 * 480, 0x77));
  document.layers = std::move(layers);
  return psdwriter::WriteDocument(document);
}

// The message window with room for three lines, the name plate, and the choice
// buttons over the three lines (a hot and a pressed look clipped to each).
psdwriter::Bytes StoryTextPicture() {
  std::vector<psdwriter::Layer> layers = {SolidLayer(20, 330, 600, 140, 40, "吹き出しなし"),
                                          SolidLayer(20, 300, 600, 170, 50, "吹き出しあり"),
                                          SolidLayer(30, 290, 160, 34, 60, "名前"),
                                          SolidLayer(400, 10, 220, 60, 70, "デバッグ")};
  const char* const buttons[] = {"選択肢１", "選択肢２", "選択肢３"};
  for (int i = 0; i < 3; ++i) {
    // The tops come to 344, 380 and 416, and the last button ends at 452, inside the plain
    // window's 330 to 470.
    const int top = kLineTop + kLinePitch * i;
    layers.push_back(SolidLayer(kLineLeft, top, 528, kLinePitch, 80, buttons[i]));
    // Clipping 1 ties a look to the nearest unclipped layer before it, so each button's shape must
    // be pushed ahead of its two looks.
    layers.push_back(SolidLayer(kLineLeft, top, 528, kLinePitch, kHotLevel, std::string(buttons[i]) + "_1", 1));
    layers.push_back(SolidLayer(kLineLeft, top, 528, kLinePitch, 160, std::string(buttons[i]) + "_2", 1));
  }
  struct Ink {
    const char* name;
    RECT box;
  };
  const Ink inks[] = {{"メッセージ文字", {kLineLeft, kLineTop, kLineLeft + 528, kLineTop + 3 * kLinePitch}},
              {"名前文字", {40, 294, 180, 318}},
              {"デバッグ文字", {410, 20, 610, 44}}};
  for (const Ink& ink : inks) {
    const int width = ink.box.right - ink.box.left, height = ink.box.bottom - ink.box.top;
    layers.push_back(SolidLayer(ink.box.left, ink.box.top, width, height, 0, ink.name));
    // The shadow keeps the box's size but sits one pixel right and down, so its last row and
    // column fall outside the box it is clipped to.
    layers.push_back(SolidLayer(ink.box.left + 1, ink.box.top + 1, width, height, 10, std::string(ink.name) + "_影", 1));
    layers.push_back(SolidLayer(ink.box.left, ink.box.top, width, height, kInkLevel, std::string(ink.name) + "_本体", 1));
  }
  return Document(std::move(layers));
}

}  // namespace

void WriteStoryPictures(const TempDirectory& directory) {
  directory.Write("SYSTEM/TEXT.PSD", StoryTextPicture());
  directory.Write("SYSTEM/WAIT.PSD", Document({SolidLayer(200, 200, 240, 60, 90, "ノーマル"),
                                               SolidLayer(220, 220, 200, 20, 230, "しばらくお待ちください")}));
  directory.Write("BG/B-01.PSD", Document({SolidLayer(0, 0, 640, 480, kDayLevel, "昼"),
                                          SolidLayer(0, 0, 640, 480, kNightLevel, "夜")}));
  directory.Write("CHAR/QUI01.PSD", Document({SolidLayer(kFigureX - 40, kFigureY - 40, 120, 200, kFigureLevel, "通常"),
                                              SolidLayer(kFigureX - 40, kFigureY - 40, 120, 200, kSmileLevel, "笑顔")}));
  directory.Write("EVENT/E-01.PSD", Document({SolidLayer(0, 0, 640, 480, kEventLevel, "01")}));
}

}  // namespace test
