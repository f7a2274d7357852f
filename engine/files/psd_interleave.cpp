// Interleaving decoded red, green and blue rows into 24-bit pixels; sixteen
// pixels per step with byte shuffles where the processor has them.
#include <immintrin.h>

#include <array>

#include "engine/files/psd_planes.h"

namespace VRN {
namespace {

void InterleaveScalar(BYTE* out, const BYTE* red, const BYTE* green, const BYTE* blue, int width) {
  for (int i = 0; i < width; ++i, out += 3) {
    out[0] = blue[i];
    out[1] = green[i];
    out[2] = red[i];
  }
}

// Shuffle masks: output byte k of chunk c is pixel (16c + k) / 3, colour byte
// (16c + k) mod 3 (0 blue, 1 green, 2 red); every other plane gives zero there.
constexpr std::array<std::array<std::array<char, 16>, 3>, 3> MakeMasks() {
  std::array<std::array<std::array<char, 16>, 3>, 3> masks{};
  for (int chunk = 0; chunk < 3; ++chunk)
    for (int plane = 0; plane < 3; ++plane)
      for (int k = 0; k < 16; ++k) {
        const int at = 16 * chunk + k;
        masks[chunk][plane][k] = static_cast<char>(at % 3 == plane ? at / 3 : 0x80);
      }
  return masks;
}
constexpr auto kMasks = MakeMasks();

__attribute__((target("ssse3"))) void InterleaveShuffled(BYTE* out, const BYTE* red, const BYTE* green,
                                                         const BYTE* blue, int width) {
  int i = 0;
  for (; i + 16 <= width; i += 16, out += 48) {
    const __m128i planes[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + i)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + i)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + i))};
    for (int chunk = 0; chunk < 3; ++chunk) {
      __m128i bytes = _mm_setzero_si128();
      for (int plane = 0; plane < 3; ++plane) {
        const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks[chunk][plane].data()));
        bytes = _mm_or_si128(bytes, _mm_shuffle_epi8(planes[plane], mask));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * chunk), bytes);
    }
  }
  InterleaveScalar(out, red + i, green + i, blue + i, width - i);
}

}  // namespace

void InterleavePsdRow(BYTE* out, const BYTE* red, const BYTE* green, const BYTE* blue, int width) {
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  (shuffles ? InterleaveShuffled : InterleaveScalar)(out, red, green, blue, width);
}

}  // namespace VRN
