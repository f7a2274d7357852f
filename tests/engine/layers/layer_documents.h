// Small layered documents for the compositor and button tests, written by the
// project's PSD writer.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/psd/psd_writer.h"

namespace layertest {

using psdwriter::Bytes;

struct Colour {
  std::uint8_t red, green, blue;
};

// A transparency value per pixel of a width × height rectangle.
using AlphaOf = std::function<std::uint8_t(int x, int y)>;

inline AlphaOf Opaque() {
  return [](int, int) { return std::uint8_t{255}; };
}

// A layer of one colour over the rectangle, with the given transparency.
inline psdwriter::Layer SolidLayer(RECT rect, Colour colour, const std::string& name, const AlphaOf& alpha = Opaque(),
                                   const char (&key)[5] = "norm", std::uint8_t clipping = 0,
                                   std::uint8_t opacity = 255) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const std::size_t n = static_cast<std::size_t>(width) * height;
  Bytes transparency(n);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) transparency[static_cast<std::size_t>(y) * width + x] = alpha(x, y);
  psdwriter::Layer layer =
      psdwriter::MakeLayer(rect.left, rect.top, width, height,
                           {Bytes(n, colour.red), Bytes(n, colour.green), Bytes(n, colour.blue)}, &transparency, name);
  layer.blendKey = {key[0], key[1], key[2], key[3]};
  layer.clipping = clipping;
  layer.opacity = opacity;
  return layer;
}

// A clipped layer: drawn inside the clipping base below it.
inline psdwriter::Layer ClippedLayer(RECT rect, Colour colour, const std::string& name, const char (&key)[5] = "norm") {
  return SolidLayer(rect, colour, name, Opaque(), key, 1);
}

inline Bytes Document(int width, int height, std::vector<psdwriter::Layer> layers) {
  psdwriter::Document document;
  document.width = width;
  document.height = height;
  document.merged = {Bytes(static_cast<std::size_t>(width) * height, 0),
                     Bytes(static_cast<std::size_t>(width) * height, 0),
                     Bytes(static_cast<std::size_t>(width) * height, 0)};
  document.layers = std::move(layers);
  return psdwriter::WriteDocument(document);
}

}  // namespace layertest
