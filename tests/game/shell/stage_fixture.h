// A small system picture "TEXT" with every layer the stage takes from it: the
// four message-window pictures, three choice buttons (a shape with two looks
// clipped to it) and three ink groups (a box with a shadow and a body ink).
#pragma once

#include <string>
#include <vector>

#include "tools/psd/psd_writer.h"

namespace test {

inline psdwriter::Layer SolidLayer(int left, int top, int width, int height, unsigned char level, const std::string& name,
                                   unsigned char clipping = 0) {
  const psdwriter::Bytes plane(static_cast<std::size_t>(width * height), level);
  const psdwriter::Bytes opaque(plane.size(), 255);
  psdwriter::Layer layer = psdwriter::MakeLayer(left, top, width, height, {plane, plane, plane}, &opaque, name);
  layer.clipping = clipping;
  return layer;
}

inline psdwriter::Bytes TextPicture() {
  psdwriter::Document document;
  document.width = 640;
  document.height = 480;
  document.merged.assign(3, psdwriter::Bytes(640 * 480, 0));
  auto& layers = document.layers;
  layers.push_back(SolidLayer(20, 340, 600, 120, 40, "吹き出しなし"));
  layers.push_back(SolidLayer(20, 314, 600, 146, 50, "吹き出しあり"));
  layers.push_back(SolidLayer(30, 300, 160, 32, 60, "名前"));
  layers.push_back(SolidLayer(400, 10, 220, 60, 70, "デバッグ"));
  layers.push_back(SolidLayer(540, 314, 64, 22, 65, "オート"));
  const char* const buttons[] = {"選択肢１", "選択肢２", "選択肢３"};
  for (int i = 0; i < 3; ++i) {
    layers.push_back(SolidLayer(120, 100 + 50 * i, 400, 40, 80, buttons[i]));
    layers.push_back(SolidLayer(120, 100 + 50 * i, 400, 40, 120, std::string(buttons[i]) + "_1", 1));
    layers.push_back(SolidLayer(120, 100 + 50 * i, 400, 40, 160, std::string(buttons[i]) + "_2", 1));
  }
  const char* const inks[] = {"メッセージ文字", "名前文字", "デバッグ文字"};
  for (int i = 0; i < 3; ++i) {
    layers.push_back(SolidLayer(40, 360 + 30 * i, 560, 24, 0, inks[i]));
    layers.push_back(SolidLayer(41, 361 + 30 * i, 560, 24, 10, std::string(inks[i]) + "_影", 1));
    layers.push_back(SolidLayer(40, 360 + 30 * i, 560, 24, 250, std::string(inks[i]) + "_本体", 1));
  }
  return psdwriter::WriteDocument(document);
}

}  // namespace test
