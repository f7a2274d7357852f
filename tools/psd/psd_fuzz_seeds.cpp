// Writes the seed documents of the PSD fuzz targets into a folder: every
// colour mode, both compressions, layers with transparency, clipping, names,
// resources and a negative layer count.
#include <cstdio>
#include <string>

#include "tools/psd/psd_writer.h"

using namespace psdwriter;

namespace {

// Gives the row packer both kinds of input. A group of five bytes becomes 200 where its group
// number times `seed` is divisible by 7; other bytes hold the low byte of index times `seed`. With
// seed 1, bytes 0 to 4 are 200, 5 to 34 hold their own index, and 35 to 39 are 200 again. With
// seed 7 the whole plane is 200.
Bytes Plane(int width, int height, int seed, int bytesPerSample = 1) {
  Bytes plane(static_cast<std::size_t>(width) * height * bytesPerSample);
  for (std::size_t i = 0; i < plane.size(); ++i)
    plane[i] = static_cast<std::uint8_t>((i / 5) * seed % 7 == 0 ? 200 : i * seed);
  return plane;
}

Document Rgb(Compression compression, bool negative) {
  Document d;
  d.width = 12;
  d.height = 9;
  d.merged = {Plane(12, 9, 1), Plane(12, 9, 2), Plane(12, 9, 3), Plane(12, 9, 4)};
  d.channels = 4;
  d.mergedCompression = compression;
  // Sized for the second layer's 5 by 4 rectangle; the writer throws on a plane of any other size.
  const Bytes alpha = Plane(5, 4, 9);
  d.layers = {MakeLayer(0, 0, 12, 9, {Plane(12, 9, 5), Plane(12, 9, 6), Plane(12, 9, 7)}, nullptr, "layer"),
              MakeLayer(3, 2, 5, 4, {Plane(5, 4, 1), Plane(5, 4, 2), Plane(5, 4, 3)}, &alpha, "吹き出し"),
              MakeLayer(-2, -1, 4, 3, {Plane(4, 3, 1), Plane(4, 3, 2), Plane(4, 3, 3)}, nullptr, "clip")};
  d.layers[1].opacity = 180;
  d.layers[1].blendKey = {'d', 'i', 'f', 'f'};
  d.layers[2].clipping = 1;
  d.layers[2].flags = 2;
  for (Layer& layer : d.layers) layer.compression = compression;
  d.negativeLayerCount = negative;
  d.alphaNames = {"alpha"};
  d.targetLayer = 1;
  d.groupIds = {0, 1, 1};
  return d;
}

Document Single(std::uint16_t mode, std::uint16_t depth, Compression compression) {
  Document d;
  d.colorMode = mode;
  d.depth = depth;
  d.width = 10;
  d.height = 6;
  d.channels = 1;
  d.mergedCompression = compression;
  const int bytesPerSample = depth == 16 ? 2 : 1;
  // One-bit rows take whole bytes, so 10 pixels need 2 bytes and the 6 rows 12. This document goes
  // out without layers.
  if (depth == 1) {
    d.merged = {Bytes(RowBytes(10, 1) * 6, 0x5A)};
    return d;
  }
  d.merged = {Plane(10, 6, 3, bytesPerSample)};
  if (mode == kIndexed) d.palette = Plane(768, 1, 5);
  const Bytes alpha = Plane(4, 3, 2, bytesPerSample);
  d.layers = {MakeLayer(1, 1, 4, 3, {Plane(4, 3, 7, bytesPerSample)}, &alpha, "layer")};
  d.layers[0].compression = compression;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    const char* name;
    Document document;
  } seeds[] = {
      {"rgb_rle", Rgb(Compression::kRle, false)},
      {"rgb_raw_negative", Rgb(Compression::kRaw, true)},
      {"gray_rle", Single(kGrayscale, 8, Compression::kRle)},
      {"indexed_raw", Single(kIndexed, 8, Compression::kRaw)},
      {"gray16_rle", Single(kGrayscale, 16, Compression::kRle)},
      {"bitmap_raw", Single(kBitmap, 1, Compression::kRaw)},
  };
  // The first file that fails ends the run with code 1 and leaves the earlier ones in place. The
  // folder must exist already, because the file stream does not create it.
  for (const auto& seed : seeds) {
    if (!SaveDocument(seed.document, folder + "/" + seed.name + ".psd")) {
      std::fprintf(stderr, "cannot write %s\n", seed.name);
      return 1;
    }
  }
  return 0;
}
