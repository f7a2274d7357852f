// Building the rectangle list of a 640 x 480 mask (a button's hit region),
// and the region made from it.
#include "bench/pixels_ratios.h"
#include "engine/graphics/region_data.h"

namespace {

using namespace VRN;

// An ellipse with a hole and a ragged, anti-aliased edge.
void FillMask(CDIBitmap& mask) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int d = (x - 320) * (x - 320) / 100 + (y - 240) * (y - 240) / 56;
      const bool edge = d > 1000 + (x * 7 + y * 3) % 40;
      *mask.GetPixelAddress(x, y) = static_cast<BYTE>(edge || d < 200 ? 0 : 255);
    }
}

void BM_FromBitmap(benchmark::State& state) {
  CDIBitmap mask;
  mask.Create(640, 480, 8);
  FillMask(mask);
  DWORD count = 0;
  for (auto _ : state) {
    CRegionData fresh;
    count = fresh.FromBitmap(&mask);
    benchmark::DoNotOptimize(fresh.data);
  }
  state.counters["rectangles"] = count;
}
BENCHMARK(BM_FromBitmap)->Unit(benchmark::kMicrosecond);

void BM_FromBitmapThenRegion(benchmark::State& state) {
  CDIBitmap mask;
  mask.Create(640, 480, 8);
  FillMask(mask);
  for (auto _ : state) {
    CRegionData data;
    data.FromBitmap(&mask);
    HRGN region = ExtCreateRegion(nullptr, data.GetSize(), data.data);
    DeleteObject(region);
  }
}
BENCHMARK(BM_FromBitmapThenRegion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv, {{"BM_FromBitmapThenRegion", "BM_FromBitmap"}});
}
