// Eight PackBits repeats of 2 to 8 bytes each decoded at once with byte
// permutes: pictures with gradients are mostly such short repeats, and one
// at a time each costs a branch and a dependent step. The step's sizes hold
// everywhere; the decoder exists where the x86-64 vector paths do.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "engine/cpu/x86_vectors.h"

#if ORVANE_X86_VECTORS
#include <immintrin.h>
#endif

namespace VRN {

constexpr std::size_t kPsdShortRepeatBytes = 16;  // eight headers, each with its byte
constexpr std::size_t kPsdShortRepeatsOut = 64;   // the bytes written, whatever the repeats hold

#if ORVANE_X86_VECTORS

constexpr std::array<char, 64> kPsdByteIndices = [] {
  std::array<char, 64> indices{};
  for (int k = 0; k < 64; ++k) indices[k] = static_cast<char>(k);
  return indices;
}();

// For eight repeats of one length (the index), the position of each output
// byte's value among the sixteen step bytes; past the repeats, a zero byte.
constexpr std::array<std::array<char, 64>, 9> kPsdEvenRepeatValues = [] {
  std::array<std::array<char, 64>, 9> values{};
  for (int length = 2; length <= 8; ++length)
    for (int k = 0; k < 64; ++k) values[length][k] = static_cast<char>(k / length < 8 ? 2 * (k / length) + 1 : 16);
  return values;
}();

// Byte permute of a table (GCC's unmasked form leaves its pass-through undefined and warns).
[[gnu::target("avx512bw,avx512vbmi")]] inline __m512i PsdPermuteBytes(__m512i index, __m512i table) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, index, table);
}

// One step of the binary search: moves past the repeats of the next half
// where the output byte lies beyond their end.
[[gnu::target("avx512bw,avx512vbmi")]] inline __m512i PsdNarrowRepeat(__m512i twice, char half, __m512i endTable,
                                                                   __m512i position) {
  const __m512i probe = PsdPermuteBytes(_mm512_add_epi8(twice, _mm512_set1_epi8(half - 2)), endTable);
  return _mm512_mask_add_epi8(twice, _mm512_cmple_epu8_mask(probe, position), twice, _mm512_set1_epi8(half));
}

// Decodes the sixteen bytes at in when they are eight repeats of 2 to 8 bytes
// that together fit in room, writing kPsdShortRepeatsOut bytes at out (past
// the repeats' own, bytes to be overwritten); gives the repeats' length, or 0
// with nothing written.
[[gnu::target("avx512bw,avx512vl,avx512vbmi")]] inline std::size_t DecodePsdShortRepeats(const BYTE* in, BYTE* out,
                                                                                        std::size_t room) {
  const __m128i steps = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  constexpr __mmask16 kHeaders = 0x5555;
  if ((_mm_cmpge_epu8_mask(steps, _mm_set1_epi8(static_cast<char>(0xF9))) & kHeaders) != kHeaders) return 0;
  // A gradient's repeats are mostly of one length: one table permute.
  const BYTE header = in[0];
  if ((_mm_cmpeq_epi8_mask(steps, _mm_set1_epi8(static_cast<char>(header))) & kHeaders) == kHeaders) {
    const std::size_t length = 257 - std::size_t{header};
    if (8 * length > room) return 0;
    const __m512i values = _mm512_loadu_si512(kPsdEvenRepeatValues[length].data());
    _mm512_storeu_si512(out, PsdPermuteBytes(values, _mm512_zextsi128_si512(steps)));
    return 8 * length;
  }
  // 1 - header, the repeat's length, in the low byte of each 16-bit lane;
  // summed along the lanes, where each repeat ends.
  __m128i ends = _mm_and_si128(_mm_sub_epi8(_mm_set1_epi8(1), steps), _mm_set1_epi16(0xFF));
  ends = _mm_add_epi16(ends, _mm_slli_si128(ends, 2));
  ends = _mm_add_epi16(ends, _mm_slli_si128(ends, 4));
  ends = _mm_add_epi16(ends, _mm_slli_si128(ends, 8));
  const std::size_t total = static_cast<std::size_t>(_mm_extract_epi16(ends, 7));
  if (total > room) return 0;
  // For every output byte, twice the index of its repeat (the position of
  // that repeat's header), found by binary search over the ends.
  const __m512i endTable = _mm512_zextsi128_si512(ends);
  const __m512i position = _mm512_loadu_si512(kPsdByteIndices.data());
  __m512i twice = PsdNarrowRepeat(_mm512_setzero_si512(), 8, endTable, position);
  twice = PsdNarrowRepeat(twice, 4, endTable, position);
  twice = PsdNarrowRepeat(twice, 2, endTable, position);
  const __m512i values = PsdPermuteBytes(_mm512_add_epi8(twice, _mm512_set1_epi8(1)),
                                                 _mm512_zextsi128_si512(steps));
  _mm512_storeu_si512(out, values);
  return total;
}
#endif

}  // namespace VRN
