// Writes Photoshop documents (version 1): RGB, grayscale, indexed and bitmap
// colour, layers with colour and transparency channels, raw or PackBits rows,
// the image resources the player reads, and the merged image. Used by the
// tests, the fuzz seeds and the demo title.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace psdwriter {

using Bytes = std::vector<std::uint8_t>;

enum class Compression : std::uint16_t { kRaw = 0, kRle = 1 };

enum ColorMode : std::uint16_t {
  kBitmap = 0,
  kGrayscale = 1,
  kIndexed = 2,
  kRgb = 3,
};

// One plane of samples, row after row; a 16-bit sample is two bytes, high
// byte first; a 1-bit row is packed into whole bytes.
struct Channel {
  std::int16_t id;  // 0 red / gray / index, 1 green, 2 blue, -1 transparency, -2 layer mask
  Bytes samples;
};

struct Layer {
  std::int32_t top = 0, left = 0, bottom = 0, right = 0;
  std::vector<Channel> channels;
  std::array<char, 4> blendKey{'n', 'o', 'r', 'm'};
  std::uint8_t opacity = 255;
  std::uint8_t clipping = 0;
  std::uint8_t flags = 0;
  std::string name;  // bytes as stored: CP932 for Japanese names
  Compression compression = Compression::kRle;
};

struct Document {
  std::uint16_t colorMode = kRgb;
  std::uint16_t depth = 8;
  std::uint32_t width = 0, height = 0;
  std::uint16_t channels = 3;
  Bytes palette;                // indexed colour: 256 red, 256 green, 256 blue
  std::vector<Bytes> merged;    // one plane per channel
  Compression mergedCompression = Compression::kRle;
  std::vector<Layer> layers;    // bottom layer first
  bool negativeLayerCount = false;  // the first alpha channel is the merged transparency
  std::vector<std::string> alphaNames;  // resource 1006
  std::optional<std::uint16_t> targetLayer;  // resource 1024
  std::vector<std::uint16_t> groupIds;  // resource 1026, one per layer
};

// Bytes in one row of a plane of this width.
std::size_t RowBytes(std::uint32_t width, std::uint16_t depth);
// PackBits: literals of up to 128 bytes, repeats of 3 to 128.
Bytes PackBits(const std::uint8_t* row, std::size_t n);
// The whole document.
Bytes WriteDocument(const Document& document);
// Writes the document to a file; false when the file cannot be written.
bool SaveDocument(const Document& document, const std::string& path);

// A layer over the rectangle from planes given as one vector each, red (or
// gray) first, then the transparency when one is given.
Layer MakeLayer(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                const std::vector<Bytes>& colorPlanes, const Bytes* transparency, const std::string& name);

}  // namespace psdwriter
