#include "tools/mkdemo/icons.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "demo/palette.h"
#include "tools/mkdemo/png_file.h"
#include "tools/mkdemo/scenery.h"
#include "tools/mkdemo/shapes.h"
#include "tools/mkdemo/widgets.h"

namespace mkdemo {
namespace {

namespace pal = demo::palette;

// The title picture's lighthouse, its lit lantern and the start of its beam,
// at the picture's own scale: the largest icon is this square unscaled.
constexpr Box kLighthouse = {2, 16, 256, 256};

Raster Icon(const Raster& art, int side) {
  Raster icon = side == art.Width() ? art : Scale(art, side, side);
  // A rounded square with a thin dark rim, so that the dusk sky keeps its edge on light panels.
  const float radius = side * 0.18f;
  const Shape body = RoundRect(0, 0, side, side, radius);
  Stroke(icon, body, std::max(1.0f, side / 96.0f), Palette(pal::kNavyDeep, 0.7f));
  MultiplyAlpha(icon, Coverage(body, side, side), 0, 0);
  return icon;
}

}  // namespace

void WriteIcons(const std::string& directory, const std::vector<int>& sides) {
  const Raster art = Crop(Scenery(SceneryKind::kTitle, TimeOfDay::kDusk), kLighthouse);
  for (int side : sides) {
    if (side < 16 || side > art.Width()) throw std::runtime_error("no icon of side " + std::to_string(side));
    const std::vector<unsigned char> png = EncodePng(Icon(art, side));
    // Renamed over the target once whole, as the rest of the data is.
    const std::string path = directory + "/" + std::to_string(side) + ".png", part = path + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + part);
    out.close();
    if (std::rename(part.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + part);
  }
}

}  // namespace mkdemo
