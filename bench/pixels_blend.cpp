// 640 x 480 blends of the compositor beside pixman's nearest composites on the
// same number of pixels (24-bit and 32-bit formats) and beside memcpy of the
// destination's bytes.
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench/pixels_ratios.h"
#include "engine/graphics/dib_bitmap.h"

namespace {

using namespace VRN;

constexpr int kWidth = 640, kHeight = 480;

// A sprite-like mask: transparent and opaque areas with soft edges between them.
void FillMask(CDIBitmap& mask) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int d = (x - 320) * (x - 320) / 64 + (y - 240) * (y - 240) / 36;
      *mask.GetPixelAddress(x, y) = static_cast<BYTE>(d < 1000 ? 255 : d > 1255 ? 0 : 1255 - d);
    }
}

void FillNoise(BYTE* p, std::size_t n, unsigned seed) {
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
}

struct Pictures {
  CDIBitmap dest, backdrop, source, mask;
  Pictures() {
    dest.Create(kWidth, kHeight, 24);
    backdrop.Create(kWidth, kHeight, 24);
    FillNoise(backdrop.bits, backdrop.GetStride() * kHeight, 3);
    source.Create(kWidth, kHeight, 24);
    mask.Create(kWidth, kHeight, 8);
    FillNoise(dest.bits, dest.GetStride() * kHeight, 1);
    FillNoise(source.bits, source.GetStride() * kHeight, 2);
    FillMask(mask);
  }
};

Pictures& Shared() {
  static Pictures pictures;
  return pictures;
}

void Finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 3);
}

void BM_EngineMaskedNormal(benchmark::State& state) {
  Pictures& p = Shared();
  const BYTE opacity = static_cast<BYTE>(state.range(0));
  for (auto _ : state) {
    p.dest.BlendMasked(&p.dest, &p.source, &p.mask, 0, 0, 0, 0, 0, 0, 0, 0, kWidth, kHeight, opacity, BlendNormal);
    benchmark::DoNotOptimize(p.dest.bits);
  }
  Finish(state);
}
BENCHMARK(BM_EngineMaskedNormal)->Arg(255)->Arg(200);

// A separate backdrop, so that opacities 0 and 255 really copy their rows.
void BM_EngineConstant(benchmark::State& state, BlendKernel kernel) {
  Pictures& p = Shared();
  const BYTE opacity = static_cast<BYTE>(state.range(0));
  for (auto _ : state) {
    p.dest.BlendConstant(&p.backdrop, &p.source, 0, 0, 0, 0, 0, 0, kWidth, kHeight, opacity, kernel);
    benchmark::DoNotOptimize(p.dest.bits);
  }
  Finish(state);
}
BENCHMARK_CAPTURE(BM_EngineConstant, Normal, BlendNormal)->Arg(128)->Arg(0)->Arg(255);
BENCHMARK_CAPTURE(BM_EngineConstant, Difference, BlendDifference)->Arg(128);

void BM_Memcpy(benchmark::State& state) {
  Pictures& p = Shared();
  const std::size_t bytes = p.dest.GetStride() * kHeight;
  std::vector<BYTE> copy(bytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), p.dest.bits, bytes);
    benchmark::DoNotOptimize(copy.data());
  }
  Finish(state);
}
BENCHMARK(BM_Memcpy);

// pixman: the source (no alpha) over the destination through an a8 mask, or
// through a solid mask for a constant opacity; difference for the other mode.
struct PixmanPictures {
  std::vector<uint32_t> dest, source;
  std::vector<uint8_t> mask;
  pixman_image_t *destImage, *sourceImage, *maskImage;
  PixmanPictures(pixman_format_code_t format, int bytesPerPixel) {
    const int stride = (kWidth * bytesPerPixel + 3) / 4 * 4;
    dest.resize(stride * kHeight / 4);
    source.resize(stride * kHeight / 4);
    mask.resize(kWidth * kHeight);
    FillNoise(reinterpret_cast<BYTE*>(dest.data()), dest.size() * 4, 1);
    FillNoise(reinterpret_cast<BYTE*>(source.data()), source.size() * 4, 2);
    CDIBitmap engineMask;
    engineMask.Create(kWidth, -kHeight, 8);
    FillMask(engineMask);
    std::memcpy(mask.data(), engineMask.bits, mask.size());
    destImage = pixman_image_create_bits(format, kWidth, kHeight, dest.data(), stride);
    sourceImage = pixman_image_create_bits(format, kWidth, kHeight, source.data(), stride);
    maskImage = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<uint32_t*>(mask.data()), kWidth);
  }
  ~PixmanPictures() {
    pixman_image_unref(destImage);
    pixman_image_unref(sourceImage);
    pixman_image_unref(maskImage);
  }
};

void BM_Pixman(benchmark::State& state, pixman_format_code_t format, int bytesPerPixel, pixman_op_t op, int opacity) {
  PixmanPictures p(format, bytesPerPixel);
  pixman_image_t* mask = p.maskImage;
  pixman_image_t* solid = nullptr;
  if (opacity >= 0) {
    const pixman_color_t color{0, 0, 0, static_cast<uint16_t>(opacity * 257)};
    solid = pixman_image_create_solid_fill(&color);
    mask = solid;
  }
  for (auto _ : state) {
    pixman_image_composite32(op, p.sourceImage, mask, p.destImage, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(p.dest.data());
  }
  if (solid) pixman_image_unref(solid);
  Finish(state);
}
BENCHMARK_CAPTURE(BM_Pixman, Masked_r8g8b8, PIXMAN_r8g8b8, 3, PIXMAN_OP_OVER, -1);
BENCHMARK_CAPTURE(BM_Pixman, Masked_x8r8g8b8, PIXMAN_x8r8g8b8, 4, PIXMAN_OP_OVER, -1);
BENCHMARK_CAPTURE(BM_Pixman, Constant_r8g8b8, PIXMAN_r8g8b8, 3, PIXMAN_OP_OVER, 128);
BENCHMARK_CAPTURE(BM_Pixman, Constant_x8r8g8b8, PIXMAN_x8r8g8b8, 4, PIXMAN_OP_OVER, 128);
BENCHMARK_CAPTURE(BM_Pixman, Difference_r8g8b8, PIXMAN_r8g8b8, 3, PIXMAN_OP_DIFFERENCE, 128);
BENCHMARK_CAPTURE(BM_Pixman, Difference_x8r8g8b8, PIXMAN_x8r8g8b8, 4, PIXMAN_OP_DIFFERENCE, 128);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(
      argc, argv,
      {{"BM_EngineMaskedNormal/255", "BM_Pixman/Masked_r8g8b8"},
       {"BM_EngineMaskedNormal/255", "BM_Pixman/Masked_x8r8g8b8"},
       {"BM_EngineMaskedNormal/200", "BM_Pixman/Masked_x8r8g8b8"},
       {"BM_EngineConstant/Normal/128", "BM_Pixman/Constant_r8g8b8"},
       {"BM_EngineConstant/Normal/128", "BM_Pixman/Constant_x8r8g8b8"},
       {"BM_EngineConstant/Difference/128", "BM_Pixman/Difference_r8g8b8"},
       {"BM_EngineConstant/Difference/128", "BM_Pixman/Difference_x8r8g8b8"},
       {"BM_EngineConstant/Normal/0", "BM_Memcpy"},
       {"BM_EngineConstant/Normal/255", "BM_Memcpy"}});
}
