#include "game/runtime/story_pictures.h"

#include "game/shell/stage_fixture.h"
#include "tools/psd/psd_writer.h"

namespace test {
namespace {

psdwriter::Bytes Document(std::vector<psdwriter::Layer> layers) {
  psdwriter::Document document;
  document.width = 640;
  document.height = 480;
  document.merged.assign(3, psdwriter::Bytes(640 * 480, 0x77));
  document.layers = std::move(layers);
  return psdwriter::WriteDocument(document);
}

}  // namespace

void WriteStoryPictures(const TempDirectory& directory) {
  directory.Write("SYSTEM/TEXT.PSD", TextPicture());
  directory.Write("SYSTEM/WAIT.PSD", Document({SolidLayer(200, 200, 240, 60, 90, "ノーマル"),
                                               SolidLayer(220, 220, 200, 20, 230, "しばらくお待ちください")}));
  directory.Write("BG/B-01.PSD", Document({SolidLayer(0, 0, 640, 480, kDayLevel, "昼"),
                                          SolidLayer(0, 0, 640, 480, kNightLevel, "夜")}));
  directory.Write("CHAR/QUI01.PSD", Document({SolidLayer(kFigureX - 40, kFigureY - 40, 120, 200, kFigureLevel, "通常"),
                                              SolidLayer(kFigureX - 40, kFigureY - 40, 120, 200, kSmileLevel, "笑顔")}));
  directory.Write("EVENT/E-01.PSD", Document({SolidLayer(0, 0, 640, 480, kEventLevel, "01")}));
}

}  // namespace test
