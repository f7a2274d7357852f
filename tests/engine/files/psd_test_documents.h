// Small documents for the reader's tests, written by the project's PSD writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/psd/psd_writer.h"

namespace psdtest {

using psdwriter::Bytes;

// A plane whose sample at (x, y) is a recognisable function of the position and seed.
inline Bytes Plane(int width, int height, int seed) {
  Bytes plane(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      plane[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(x * 7 + y * 13 + seed * 50 + (x / 4) * seed);
  return plane;
}

inline std::uint8_t Sample(int width, int x, int y, int seed) {
  (void)width;
  return static_cast<std::uint8_t>(x * 7 + y * 13 + seed * 50 + (x / 4) * seed);
}

inline std::vector<Bytes> RgbPlanes(int width, int height, int seed) {
  return {Plane(width, height, seed), Plane(width, height, seed + 1), Plane(width, height, seed + 2)};
}

// An RGB canvas with a merged image and the given layers.
inline psdwriter::Document RgbDocument(int width, int height, std::vector<psdwriter::Layer> layers) {
  psdwriter::Document d;
  d.width = width;
  d.height = height;
  d.merged = RgbPlanes(width, height, 0);
  d.layers = std::move(layers);
  return d;
}

}  // namespace psdtest
