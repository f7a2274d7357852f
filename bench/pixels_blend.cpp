// 640 x 480 normal blends of the compositor beside pixman compositing the
// same operation on as many pixels: an opaque source over the destination
// through an 8-bit mask, or at a constant opacity. The engine blends its
// 24-bit pixels with two of its row sets, the SSE2 one and the fastest the
// processor runs (the one the drivers use); pixman takes its 32-bit fast paths,
// which on x86-64 are SSE2 (the system's pixman has none wider). Beside memcpy
// of the same bytes, the constant blend's copies at opacities 0 and 255.
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/pixels_ratios.h"
#include "engine/graphics/blend_rows.h"
#include "engine/graphics/dib_bitmap.h"

namespace {

using namespace VRN;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kConstantOpacity = 128;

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

void Finish(benchmark::State& state, int bytesPerPixel) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * bytesPerPixel);
}

// The engine's row sets by what they are called in the output.
const BlendRows* FastestRows() { return &ActiveBlendRows(); }

const char* RowSetName(const BlendRows* rows) {
  if (rows == Avx2BlendRows()) return "AVX2";
  if (rows == Sse2BlendRows()) return "SSE2";
  return "scalar";
}

using RowSet = const BlendRows* (*)();

// Each row blended in place, as the drivers walk a picture.
template <class BlendRow>
void BlendEachRow(benchmark::State& state, RowSet rowSet, BlendRow blendRow) {
  const BlendRows* rows = rowSet();
  if (!rows) {
    state.SkipWithError("no such row set in this build or on this processor");
    return;
  }
  state.SetLabel(RowSetName(rows));
  Pictures& p = Shared();
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y) {
      BYTE* row = p.dest.GetPixelAddress(0, y);
      blendRow(*rows, row, p.source.GetPixelAddress(0, y), p.mask.GetPixelAddress(0, y));
    }
    benchmark::DoNotOptimize(p.dest.bits);
  }
  Finish(state, 3);
}

void BM_EngineMaskedNormal(benchmark::State& state, RowSet rowSet) {
  BlendEachRow(state, rowSet, [](const BlendRows& rows, BYTE* row, const BYTE* source, const BYTE* mask) {
    rows.normalMasked(row, row, source, mask, kWidth, 255);
  });
}
BENCHMARK_CAPTURE(BM_EngineMaskedNormal, Sse2, &Sse2BlendRows);
BENCHMARK_CAPTURE(BM_EngineMaskedNormal, Fastest, &FastestRows);

void BM_EngineConstantNormal(benchmark::State& state, RowSet rowSet) {
  const BYTE opacity = static_cast<BYTE>(state.range(0));
  BlendEachRow(state, rowSet, [opacity](const BlendRows& rows, BYTE* row, const BYTE* source, const BYTE*) {
    rows.normalConstant(row, row, source, kWidth * 3, opacity);
  });
}
BENCHMARK_CAPTURE(BM_EngineConstantNormal, Sse2, &Sse2BlendRows)->Arg(kConstantOpacity);
BENCHMARK_CAPTURE(BM_EngineConstantNormal, Fastest, &FastestRows)->Arg(kConstantOpacity);

// Opacities 0 and 255 copy rows of the backdrop or of the source; the
// separate backdrop makes both really copy.
void BM_EngineConstantCopy(benchmark::State& state) {
  Pictures& p = Shared();
  const BYTE opacity = static_cast<BYTE>(state.range(0));
  for (auto _ : state) {
    p.dest.BlendConstant(&p.backdrop, &p.source, 0, 0, 0, 0, 0, 0, kWidth, kHeight, opacity, BlendNormal);
    benchmark::DoNotOptimize(p.dest.bits);
  }
  Finish(state, 3);
}
BENCHMARK(BM_EngineConstantCopy)->Arg(0)->Arg(255);

void BM_Memcpy(benchmark::State& state) {
  Pictures& p = Shared();
  const std::size_t bytes = p.dest.GetStride() * kHeight;
  std::vector<BYTE> copy(bytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), p.dest.bits, bytes);
    benchmark::DoNotOptimize(copy.data());
  }
  Finish(state, 3);
}
BENCHMARK(BM_Memcpy);

// The engine's pictures in pixman's 32-bit form, top-down: the source opaque
// in either format, the mask the same.
struct PixmanPictures {
  std::vector<uint32_t> dest, source;
  std::vector<uint8_t> mask;
  pixman_image_t *destImage, *sourceImage, *maskImage;
  explicit PixmanPictures(pixman_format_code_t format)
      : dest(kWidth * kHeight), source(kWidth * kHeight), mask(kWidth * kHeight) {
    FillNoise(reinterpret_cast<BYTE*>(dest.data()), dest.size() * 4, 1);
    FillNoise(reinterpret_cast<BYTE*>(source.data()), source.size() * 4, 2);
    for (uint32_t& pixel : source) pixel |= 0xFF000000u;
    for (int y = 0; y < kHeight; ++y) std::memcpy(&mask[y * kWidth], Shared().mask.GetPixelAddress(0, y), kWidth);
    destImage = pixman_image_create_bits(format, kWidth, kHeight, dest.data(), kWidth * 4);
    sourceImage = pixman_image_create_bits(format, kWidth, kHeight, source.data(), kWidth * 4);
    maskImage = pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<uint32_t*>(mask.data()), kWidth);
  }
  ~PixmanPictures() {
    pixman_image_unref(destImage);
    pixman_image_unref(sourceImage);
    pixman_image_unref(maskImage);
  }
  PixmanPictures(const PixmanPictures&) = delete;
  PixmanPictures& operator=(const PixmanPictures&) = delete;

  void Over(benchmark::State& state, pixman_image_t* through) {
    for (auto _ : state) {
      pixman_image_composite32(PIXMAN_OP_OVER, sourceImage, through, destImage, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
      benchmark::DoNotOptimize(dest.data());
    }
    Finish(state, 4);
  }
};

void BM_PixmanOverA8Mask(benchmark::State& state, pixman_format_code_t format) {
  PixmanPictures p(format);
  p.Over(state, p.maskImage);
}
BENCHMARK_CAPTURE(BM_PixmanOverA8Mask, x8r8g8b8, PIXMAN_x8r8g8b8);
BENCHMARK_CAPTURE(BM_PixmanOverA8Mask, a8r8g8b8, PIXMAN_a8r8g8b8);

// pixman's form of a constant opacity: a solid mask of that alpha.
void BM_PixmanOverSolidMask(benchmark::State& state, pixman_format_code_t format) {
  PixmanPictures p(format);
  const pixman_color_t opacity{0, 0, 0, static_cast<uint16_t>(state.range(0) * 257)};
  pixman_image_t* solid = pixman_image_create_solid_fill(&opacity);
  p.Over(state, solid);
  pixman_image_unref(solid);
}
BENCHMARK_CAPTURE(BM_PixmanOverSolidMask, x8r8g8b8, PIXMAN_x8r8g8b8)->Arg(kConstantOpacity);
BENCHMARK_CAPTURE(BM_PixmanOverSolidMask, a8r8g8b8, PIXMAN_a8r8g8b8)->Arg(kConstantOpacity);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv,
                                    {{"BM_EngineMaskedNormal/Sse2", "BM_PixmanOverA8Mask/x8r8g8b8"},
                                     {"BM_EngineMaskedNormal/Fastest", "BM_PixmanOverA8Mask/x8r8g8b8"},
                                     {"BM_EngineMaskedNormal/Sse2", "BM_PixmanOverA8Mask/a8r8g8b8"},
                                     {"BM_EngineMaskedNormal/Fastest", "BM_PixmanOverA8Mask/a8r8g8b8"},
                                     {"BM_EngineConstantNormal/Sse2/128", "BM_PixmanOverSolidMask/x8r8g8b8/128"},
                                     {"BM_EngineConstantNormal/Fastest/128", "BM_PixmanOverSolidMask/x8r8g8b8/128"},
                                     {"BM_EngineConstantNormal/Sse2/128", "BM_PixmanOverSolidMask/a8r8g8b8/128"},
                                     {"BM_EngineConstantNormal/Fastest/128", "BM_PixmanOverSolidMask/a8r8g8b8/128"},
                                     {"BM_EngineConstantCopy/0", "BM_Memcpy"},
                                     {"BM_EngineConstantCopy/255", "BM_Memcpy"}});
}
