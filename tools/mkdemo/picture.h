// A layered picture of the title as it is written to PSD: layers bottom first,
// each with its name (CP932), position, pixels, clipping and visibility.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdemo/raster.h"
#include "tools/psd/psd_writer.h"

namespace mkdemo {

struct PictureLayer {
  std::string name;
  int left = 0, top = 0;
  Raster pixels;
  bool clipped = false;  // clipped to the nearest base layer below
  bool hidden = false;   // left out of the merged image
  bool keepTransparency = false;  // write a transparency channel even when opaque
  std::uint8_t opacity = 255;
};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<PictureLayer>& Layers() const { return layers_; }

  PictureLayer& Add(PictureLayer layer);
  // A full-canvas opaque layer.
  PictureLayer& AddBackground(const std::string& name, Raster pixels);

  // The visible layers composited over white.
  Raster Merged() const;
  psdwriter::Bytes Encode() const;

 private:
  int width_, height_;
  std::vector<PictureLayer> layers_;
};

}  // namespace mkdemo
