// Interleaving decoded red, green and blue rows into 24-bit pixels: sixty-four
// pixels per step with two-table byte permutes, or sixteen with byte shuffles,
// where the processor has them; else one at a time.
#include <array>

#include "engine/cpu/x86_vectors.h"
#include "engine/files/psd_planes.h"

#if ORVANE_X86_VECTORS
#include <immintrin.h>
#endif

namespace VRN {
namespace {

void InterleaveScalar(BYTE* out, const BYTE* red, const BYTE* green, const BYTE* blue, int width) {
  for (int i = 0; i < width; ++i, out += 3) {
    out[0] = blue[i];
    out[1] = green[i];
    out[2] = red[i];
  }
}

#if ORVANE_X86_VECTORS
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

// Permute indices: output byte k of chunk c is pixel (64c + k) / 3, colour
// byte (64c + k) mod 3; blue and green come from one 128-byte table (green
// from its upper half), red from its own row.
struct PermuteIndices {
  std::array<std::array<char, 64>, 3> blueGreen;
  std::array<std::array<char, 64>, 3> red;
  std::array<unsigned long long, 3> redBytes;  // bit k set where byte k is red
};

constexpr PermuteIndices MakePermuteIndices() {
  PermuteIndices indices{};
  for (int chunk = 0; chunk < 3; ++chunk)
    for (int k = 0; k < 64; ++k) {
      const int at = 64 * chunk + k, pixel = at / 3, colour = at % 3;
      indices.blueGreen[chunk][k] = static_cast<char>(colour == 1 ? 64 + pixel : pixel);
      indices.red[chunk][k] = static_cast<char>(pixel);
      if (colour == 2) indices.redBytes[chunk] |= 1ull << k;
    }
  return indices;
}
constexpr PermuteIndices kPermute = MakePermuteIndices();

// Reads whole steps of 64 samples; masked stores keep the output to 3 * width bytes.
__attribute__((target("avx512bw,avx512vbmi"))) void InterleavePermuted(BYTE* out, const BYTE* red, const BYTE* green,
                                                                       const BYTE* blue, int width) {
  __m512i blueGreen[3], redIndex[3];
  for (int chunk = 0; chunk < 3; ++chunk) {
    blueGreen[chunk] = _mm512_loadu_si512(kPermute.blueGreen[chunk].data());
    redIndex[chunk] = _mm512_loadu_si512(kPermute.red[chunk].data());
  }
  for (int i = 0; i < width; i += 64, out += 192) {
    const __m512i b = _mm512_loadu_si512(blue + i), g = _mm512_loadu_si512(green + i),
                  r = _mm512_loadu_si512(red + i);
    const long long left = 3ll * (width - i);
    for (int chunk = 0; chunk < 3; ++chunk) {
      const __m512i bytes = _mm512_mask_permutexvar_epi8(_mm512_permutex2var_epi8(b, blueGreen[chunk], g),
                                                         kPermute.redBytes[chunk], redIndex[chunk], r);
      const long long room = left - 64 * chunk;
      const __mmask64 keep = room >= 64 ? ~0ull : room > 0 ? (1ull << room) - 1 : 0;
      _mm512_mask_storeu_epi8(out + 64 * chunk, keep, bytes);
    }
  }
}
#endif

using Interleaver = void (*)(BYTE*, const BYTE*, const BYTE*, const BYTE*, int);

Interleaver FastestInterleaver() {
#if ORVANE_X86_VECTORS
  if (__builtin_cpu_supports("avx512vbmi")) return InterleavePermuted;
  if (__builtin_cpu_supports("ssse3")) return InterleaveShuffled;
#endif
  return InterleaveScalar;
}

}  // namespace

void InterleavePsdRow(BYTE* out, const BYTE* red, const BYTE* green, const BYTE* blue, int width) {
  static const Interleaver interleave = FastestInterleaver();
  interleave(out, red, green, blue, width);
}

}  // namespace VRN
