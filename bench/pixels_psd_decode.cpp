// Decoding a 640 x 480 RGB document with ten full-canvas RLE layers: output
// bytes per second beside memcpy of the same bytes.
#include <cstring>
#include <vector>

#include "bench/pixels_ratios.h"
#include "engine/files/psd.h"
#include "tools/psd/psd_writer.h"

namespace {

using namespace VRN;

constexpr int kWidth = 640, kHeight = 480, kLayers = 10;

// Picture-like planes: flat areas, gradients and some noise, so that the rows
// mix repeats and literals as drawn pictures do.
psdwriter::Bytes Plane(int seed) {
  psdwriter::Bytes plane(kWidth * kHeight);
  unsigned noise = seed;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int region = (x / 80 + y / 60 + seed) % 3;
      plane[y * kWidth + x] = static_cast<std::uint8_t>(region == 0   ? 40 * seed
                                                        : region == 1 ? x / 3 + y / 5
                                                                      : (noise >> 16));
    }
  return plane;
}

const psdwriter::Bytes& Document() {
  static const psdwriter::Bytes bytes = [] {
    psdwriter::Document d;
    d.width = kWidth;
    d.height = kHeight;
    d.merged = {Plane(1), Plane(2), Plane(3)};
    for (int i = 0; i < kLayers; ++i)
      d.layers.push_back(psdwriter::MakeLayer(0, 0, kWidth, kHeight, {Plane(i), Plane(i + 1), Plane(i + 2)}, nullptr,
                                              "layer"));
    return psdwriter::WriteDocument(d);
  }();
  return bytes;
}

void Finish(benchmark::State& state, CDIBitmap& dib) {
  state.SetBytesProcessed(state.iterations() * kLayers * dib.GetStride() * kHeight);
}

void BM_DecodeTenLayers(benchmark::State& state) {
  const psdwriter::Bytes& bytes = Document();
  CDIBitmap dib;
  dib.Create(kWidth, kHeight, 24);
  for (auto _ : state) {
    for (int i = 0; i < kLayers; ++i) PsdDecodeLayer(bytes.data(), bytes.size(), &dib, i, 0, 0, false);
    benchmark::DoNotOptimize(dib.bits);
  }
  Finish(state, dib);
}
BENCHMARK(BM_DecodeTenLayers);

void BM_MemcpyTenPictures(benchmark::State& state) {
  CDIBitmap dib, copy;
  dib.Create(kWidth, kHeight, 24);
  copy.Create(kWidth, kHeight, 24);
  const std::size_t size = dib.GetStride() * kHeight;
  for (auto _ : state) {
    for (int i = 0; i < kLayers; ++i) std::memcpy(copy.bits, dib.bits, size);
    benchmark::DoNotOptimize(copy.bits);
  }
  Finish(state, dib);
}
BENCHMARK(BM_MemcpyTenPictures);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv, {{"BM_MemcpyTenPictures", "BM_DecodeTenLayers"}});
}
