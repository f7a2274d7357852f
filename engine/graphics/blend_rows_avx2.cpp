// The row loops thirty-two bytes at a time with AVX2, compiled for that target
// alone and chosen at run time.
#include "engine/cpu/x86_vectors.h"
#include "engine/graphics/blend_rows.h"

#if ORVANE_X86_VECTORS
#include <immintrin.h>

// Put on each function that uses AVX2 instructions, so the rest of the file stays runnable on
// processors without them.
#define AVX2 __attribute__((target("avx2")))
#endif

namespace VRN {
#if ORVANE_X86_VECTORS
namespace {

AVX2 inline __m256i Normal16(__m256i A, __m256i B, __m256i a) {
  // The sum is at most 255 * 255 = 65025, so it fits an unsigned 16-bit lane, and the shift must
  // be the logical one. A = 100, B = 200, a = 128 give 38300 >> 8 = 149.
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(A, inverse), _mm256_mullo_epi16(B, a));
  return _mm256_srli_epi16(sum, 8);
}

AVX2 inline __m256i Difference16(__m256i A, __m256i B, __m256i a) {
  const __m256i x = _mm256_slli_epi16(A, 8);
  const __m256i y = _mm256_mullo_epi16(B, a);
  // A saturating subtraction gives 0 in the direction that would go negative, so OR joins the two
  // into the absolute difference. A = 100, B = 200, a = 64 give (25600 - 12800) >> 8 = 50.
  return _mm256_srli_epi16(_mm256_or_si256(_mm256_subs_epu16(x, y), _mm256_subs_epu16(y, x)), 8);
}

AVX2 inline __m256i AbsDifference8(__m256i A, __m256i B) {
  return _mm256_or_si256(_mm256_subs_epu8(A, B), _mm256_subs_epu8(B, A));
}

AVX2 inline __m256i TakeSource(__m256i, __m256i B) { return B; }

// Unpacking and packing both work within 128-bit lanes, so the byte order survives.
template <__m256i (*Formula)(__m256i, __m256i, __m256i)>
AVX2 inline __m256i Bytes(__m256i A, __m256i B, __m256i alphaLow, __m256i alphaHigh) {
  // Interleaving with zero widens bytes to 16-bit lanes. The formulas return at most 255 after
  // their shift, so the saturation in the final pack changes nothing.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = Formula(_mm256_unpacklo_epi8(A, zero), _mm256_unpacklo_epi8(B, zero), alphaLow);
  const __m256i high = Formula(_mm256_unpackhi_epi8(A, zero), _mm256_unpackhi_epi8(B, zero), alphaHigh);
  return _mm256_packus_epi16(low, high);
}

// Unaligned access, since rows may start at any address.
AVX2 inline __m256i Load(const BYTE* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2 inline void Store(BYTE* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

template <__m256i (*Formula)(__m256i, __m256i, __m256i)>
AVX2 void ConstantLoop(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t& i, std::size_t bytes,
                       BYTE alpha) {
  const __m256i a = _mm256_set1_epi16(alpha);
  // The index is the caller's, so that it knows where the tail begins: 100 bytes take three steps
  // and leave i at 96. Both inputs are loaded before the store, so out may be the backdrop.
  for (; i + 32 <= bytes; i += 32) Store(out + i, Bytes<Formula>(Load(backdrop + i), Load(source + i), a, a));
}

AVX2 void NormalConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  std::size_t i = 0;
  // Alpha 0 and 255 leave i at 0, and the scalar loop copies the whole row. The formula would not
  // be exact there: B = 255 at alpha 255 gives 65025 >> 8 = 254.
  if (alpha != 0 && alpha != 255) ConstantLoop<Normal16>(out, backdrop, source, i, bytes, alpha);
  ScalarBlendRows().normalConstant(out + i, backdrop + i, source + i, bytes - i, alpha);
}

AVX2 void DifferenceConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  std::size_t i = 0;
  // Full alpha needs its own loop, because Difference16 would turn A = 0, B = 255 into 254 where
  // 255 is due.
  if (alpha == 255) {
    for (; i + 32 <= bytes; i += 32) Store(out + i, AbsDifference8(Load(backdrop + i), Load(source + i)));
  } else if (alpha != 0) {
    ConstantLoop<Difference16>(out, backdrop, source, i, bytes, alpha);
  }
  ScalarBlendRows().differenceConstant(out + i, backdrop + i, source + i, bytes - i, alpha);
}

// Thirty-two pixels per step: their mask bytes are spread three-fold with byte
// shuffles into three 32-byte vectors that line up with the 96 colour bytes.
template <__m256i (*Formula)(__m256i, __m256i, __m256i), __m256i (*Full)(__m256i, __m256i),
          void (*BlendRows::*Tail)(BYTE*, const BYTE*, const BYTE*, const BYTE*, std::size_t, BYTE)>
AVX2 void Masked(BYTE* out, const BYTE* backdrop, const BYTE* source, const BYTE* mask, std::size_t pixels,
                 BYTE opacity) {
  // Together the three tables repeat each of sixteen mask bytes three times, 48 bytes in all.
  // Pixels 5 and 10 straddle two tables.
  const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  const __m128i spread2 = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_set1_epi8(-1);
  const __m256i o = _mm256_set1_epi16(opacity);
  const bool opaque = opacity == 255;
  std::size_t p = 0;
  // The loop leaves fewer than 32 pixels for the scalar tail, which starts at mask byte p and
  // colour byte 3 * p.
  for (; p + 32 <= pixels; p += 32) {
    const __m256i m = Load(mask + p);
    // A block whose mask is all zero is skipped, so out is neither read nor written.
    if (_mm256_testz_si256(m, m)) continue;
    const __m128i first = _mm256_castsi256_si128(m), second = _mm256_extracti128_si256(m, 1);
    // _mm256_set_m128i takes the high half first. The vectors cover pixels 0 to 10, 10 to 21 and
    // 21 to 31.
    const __m256i spread[3] = {
        _mm256_set_m128i(_mm_shuffle_epi8(first, spread1), _mm_shuffle_epi8(first, spread0)),
        _mm256_set_m128i(_mm_shuffle_epi8(second, spread0), _mm_shuffle_epi8(first, spread2)),
        _mm256_set_m128i(_mm_shuffle_epi8(second, spread2), _mm_shuffle_epi8(second, spread1))};
    const std::size_t base = 3 * p;
    for (int c = 0; c < 3; ++c) {
      const __m256i M = spread[c];
      const std::size_t at = base + 32 * c;
      __m256i low = _mm256_unpacklo_epi8(M, zero), high = _mm256_unpackhi_epi8(M, zero);
      if (!opaque) {
        // The product is at most 255 * 254 and fits 16 bits. Mask 255 with opacity 128 gives alpha
        // 32640 >> 8 = 127.
        low = _mm256_srli_epi16(_mm256_mullo_epi16(low, o), 8);
        high = _mm256_srli_epi16(_mm256_mullo_epi16(high, o), 8);
      }
      const __m256i A = Load(backdrop + at), B = Load(source + at);
      __m256i r = Bytes<Formula>(A, B, low, high);
      // Only full opacity can reach alpha 255, where the formula falls short of the exact result;
      // those bytes are replaced.
      if (opaque) r = _mm256_blendv_epi8(r, Full(A, B), _mm256_cmpeq_epi8(M, ones));
      // Bytes under a zero mask take back what out held, which need not be the backdrop.
      r = _mm256_blendv_epi8(r, Load(out + at), _mm256_cmpeq_epi8(M, zero));
      Store(out + at, r);
    }
  }
  (ScalarBlendRows().*Tail)(out + 3 * p, backdrop + 3 * p, source + 3 * p, mask + p, pixels - p, opacity);
}

// The entries follow the field order of BlendRows. Each masked entry names its own scalar tail,
// which must use the same formula.
const BlendRows kAvx2{NormalConstant, DifferenceConstant,
                      Masked<Normal16, TakeSource, &BlendRows::normalMasked>,
                      Masked<Difference16, AbsDifference8, &BlendRows::differenceMasked>};

}  // namespace

// Asked at run time, and in a function without the AVX2 target, so that it can run on a processor
// that lacks the instructions.
const BlendRows* Avx2BlendRows() { return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr; }
#else
const BlendRows* Avx2BlendRows() { return nullptr; }
#endif

}  // namespace VRN
