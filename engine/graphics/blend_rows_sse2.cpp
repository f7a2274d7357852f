// The row loops sixteen bytes at a time with SSE2, the x86-64 baseline.
#include "engine/cpu/x86_vectors.h"
#include "engine/graphics/blend_rows.h"

#if ORVANE_X86_VECTORS
#include <emmintrin.h>
#endif

namespace VRN {
#if ORVANE_X86_VECTORS
namespace {

// Shared by the helpers below: k255 holds 255 in each 16-bit lane, while kZero serves for widening
// and for comparing.
const __m128i kZero = _mm_setzero_si128();
const __m128i k255 = _mm_set1_epi16(255);

// ⌊(A·(255 − a) + B·a) / 256⌋ on eight 16-bit lanes; the sum stays below 65,536.
inline __m128i Normal16(__m128i A, __m128i B, __m128i a) {
  // The low half that mullo keeps is the whole product, as 255 * 255 = 65025 fits 16 bits. The
  // shift is logical, so a sum above 32767 is not taken as negative.
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(A, _mm_sub_epi16(k255, a)), _mm_mullo_epi16(B, a));
  return _mm_srli_epi16(sum, 8);
}

// ⌊|A·256 − B·a| / 256⌋ on eight lanes: both products fit unsigned 16 bits.
inline __m128i Difference16(__m128i A, __m128i B, __m128i a) {
  const __m128i x = _mm_slli_epi16(A, 8);
  const __m128i y = _mm_mullo_epi16(B, a);
  // One of the two saturating subtractions is 0, so OR yields the absolute value without signed
  // lanes, which could not hold 65280.
  return _mm_srli_epi16(_mm_or_si128(_mm_subs_epu16(x, y), _mm_subs_epu16(y, x)), 8);
}

inline __m128i AbsDifference8(__m128i A, __m128i B) {
  // The same trick on bytes, with no widening: 100 and 200 give 0 and 100, joined to 100.
  return _mm_or_si128(_mm_subs_epu8(A, B), _mm_subs_epu8(B, A));
}

inline __m128i Select(__m128i where, __m128i yes, __m128i no) {
  // SSE2 has no byte blend instruction, so the choice is made with bit masks; where must hold 0x00
  // or 0xFF in each byte, as the comparisons produce.
  return _mm_or_si128(_mm_and_si128(where, yes), _mm_andnot_si128(where, no));
}

template <__m128i (*Formula)(__m128i, __m128i, __m128i)>
inline __m128i Bytes(__m128i A, __m128i B, __m128i alphaLow, __m128i alphaHigh) {
  // The low and high eight bytes are widened apart and packed back in the same order. Each half
  // has its own alpha, because under a mask it differs from byte to byte.
  const __m128i low = Formula(_mm_unpacklo_epi8(A, kZero), _mm_unpacklo_epi8(B, kZero), alphaLow);
  const __m128i high = Formula(_mm_unpackhi_epi8(A, kZero), _mm_unpackhi_epi8(B, kZero), alphaHigh);
  return _mm_packus_epi16(low, high);
}

inline __m128i Load(const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(BYTE* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

template <__m128i (*Formula)(__m128i, __m128i, __m128i)>
void ConstantLoop(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t& i, std::size_t bytes,
                  BYTE alpha) {
  const __m128i a = _mm_set1_epi16(alpha);
  // Runs whole blocks only and leaves i at the first byte not done: 40 bytes stop at 32, and the
  // caller passes the last 8 to the scalar loop.
  for (; i + 16 <= bytes; i += 16) Store(out + i, Bytes<Formula>(Load(backdrop + i), Load(source + i), a, a));
}

void NormalConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  std::size_t i = 0;
  // The two end values skip the vector loop, so the scalar call below gets the full row and copies
  // it.
  if (alpha != 0 && alpha != 255) ConstantLoop<Normal16>(out, backdrop, source, i, bytes, alpha);
  ScalarBlendRows().normalConstant(out + i, backdrop + i, source + i, bytes - i, alpha);
}

void DifferenceConstant(BYTE* out, const BYTE* backdrop, const BYTE* source, std::size_t bytes, BYTE alpha) {
  std::size_t i = 0;
  if (alpha == 255) {
    // Full alpha is the plain byte difference, which the scalar loop also uses for the tail.
    for (; i + 16 <= bytes; i += 16) Store(out + i, AbsDifference8(Load(backdrop + i), Load(source + i)));
  } else if (alpha != 0) {
    ConstantLoop<Difference16>(out, backdrop, source, i, bytes, alpha);
  }
  // Gets the remaining bytes, or the whole row when alpha is 0.
  ScalarBlendRows().differenceConstant(out + i, backdrop + i, source + i, bytes - i, alpha);
}

// Fills the Full slot of Masked for the normal mode; the backdrop is ignored at full coverage.
inline __m128i TakeSource(__m128i, __m128i B) { return B; }

// Sixteen pixels per step: the mask is spread to one byte per colour byte,
// then three vectors of sixteen bytes are blended.
template <__m128i (*Formula)(__m128i, __m128i, __m128i), __m128i (*Full)(__m128i, __m128i),
          void (*BlendRows::*Tail)(BYTE*, const BYTE*, const BYTE*, const BYTE*, std::size_t, BYTE)>
void Masked(BYTE* out, const BYTE* backdrop, const BYTE* source, const BYTE* mask, std::size_t pixels,
            BYTE opacity) {
  const __m128i o = _mm_set1_epi16(opacity);
  const bool opaque = opacity == 255;
  std::size_t p = 0;
  // Aligned because _mm_load_si128 requires a 16-byte boundary.
  alignas(16) BYTE spread[48];
  for (; p + 16 <= pixels; p += 16) {
    const __m128i m = Load(mask + p);
    const int zeros = _mm_movemask_epi8(_mm_cmpeq_epi8(m, kZero));
    // All sixteen comparison bits set means an empty mask block, and out is left untouched.
    if (zeros == 0xFFFF) continue;
    // SSE2 has no byte shuffle, so the spreading is done byte by byte: mask 7, 9 becomes 7, 7, 7,
    // 9, 9, 9.
    for (int k = 0; k < 16; ++k) spread[3 * k] = spread[3 * k + 1] = spread[3 * k + 2] = mask[p + k];
    const std::size_t base = 3 * p;
    for (int c = 0; c < 48; c += 16) {
      const __m128i M = _mm_load_si128(reinterpret_cast<const __m128i*>(spread + c));
      __m128i low = _mm_unpacklo_epi8(M, kZero), high = _mm_unpackhi_epi8(M, kZero);
      if (!opaque) {
        // Scales the mask by the opacity with the same shift as the scalar loop; mask 200 at
        // opacity 100 gives 20000 >> 8 = 78.
        low = _mm_srli_epi16(_mm_mullo_epi16(low, o), 8);
        high = _mm_srli_epi16(_mm_mullo_epi16(high, o), 8);
      }
      const __m128i A = Load(backdrop + base + c), B = Load(source + base + c);
      __m128i r = Bytes<Formula>(A, B, low, high);
      // Where the mask byte is 255, the exact full result replaces the formula's.
      if (opaque) r = Select(_mm_cmpeq_epi8(M, _mm_set1_epi8(-1)), Full(A, B), r);
      // Loads out before the store below overwrites it, so pixels outside the mask survive.
      r = Select(_mm_cmpeq_epi8(M, kZero), Load(out + base + c), r);
      Store(out + base + c, r);
    }
  }
  (ScalarBlendRows().*Tail)(out + 3 * p, backdrop + 3 * p, source + 3 * p, mask + p, pixels - p, opacity);
}

// Both masked entries share one loop and differ in formula, full result and scalar tail.
const BlendRows kSse2{NormalConstant, DifferenceConstant,
                      Masked<Normal16, TakeSource, &BlendRows::normalMasked>,
                      Masked<Difference16, AbsDifference8, &BlendRows::differenceMasked>};

}  // namespace

// No processor check is needed, as each x86-64 processor has SSE2.
const BlendRows* Sse2BlendRows() { return &kSse2; }
#else
// Null makes the selection pass on to the scalar rows.
const BlendRows* Sse2BlendRows() { return nullptr; }
#endif

}  // namespace VRN
