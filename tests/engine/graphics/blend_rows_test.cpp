/*
 * Checks the row blends, the loops that process a whole run of bytes or pixels, in each
 * instruction-set version AvailableSets returns. All versions must match the same plain formulas
 * to the last bit, so one can stand in for another without changing a picture. Constant-opacity
 * rows are tried with every backdrop, source and opacity; masked rows with every colour pair and
 * mask at chosen opacities, then with every opacity on short rows. Mismatches are reported with
 * the operands that caused them.
 */
#include "engine/graphics/blend_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace VRN {
namespace {

struct RowSet {
  std::string name;
  const BlendRows* rows;
};

std::vector<RowSet> AvailableSets() {
  std::vector<RowSet> sets = {{"Scalar", &ScalarBlendRows()}};
  // A null result means the set cannot be used here, so it is left out and no tests are made for
  // it.
  if (Sse2BlendRows()) sets.push_back({"Sse2", Sse2BlendRows()});
  if (Avx2BlendRows()) sets.push_back({"Avx2", Avx2BlendRows()});
  return sets;
}

// The inline forms with their division by 256, written out plainly.
int NormalConstant(int A, int B, int a) { return a == 0 ? A : a == 255 ? B : (A * (255 - a) + B * a) / 256; }
// Full opacity needs its own case: for A = 0, B = 255 the general form would give 255 * 255 / 256
// = 254, not 255.
int DifferenceConstant(int A, int B, int a) {
  return a == 0 ? A : a == 255 ? std::abs(A - B) : std::abs(A * 256 - B * a) / 256;
}
// -1: the pixel is left as it is.
int NormalMasked(int A, int B, int m, int o) {
  // Only a zero mask skips the pixel. Opacity 0 under a non-zero mask still goes through the
  // division, so A = 200 becomes 200 * 255 / 256 = 199, whereas the constant form returns A
  // untouched.
  if (m == 0) return -1;
  if (m * o == 65025) return B;
  const int a = o == 255 ? m : m * o / 256;
  return (A * (255 - a) + B * a) / 256;
}
// Unlike the normal form, opacity 0 gives back A exactly here, because A * 256 / 256 loses
// nothing.
int DifferenceMasked(int A, int B, int m, int o) {
  if (m == 0) return -1;
  if (m * o == 65025) return std::abs(A - B);
  const int a = o == 255 ? m : m * o / 256;
  return std::abs(A * 256 - B * a) / 256;
}

class EveryRowSet : public testing::TestWithParam<RowSet> {};

// All (A, B) pairs in one row, started one byte in so that every vector
// loop also runs its tail.
struct PairRow {
  // Element 0 is padding for the shifted start. After it, the high byte of the index is A and the
  // low byte B: i = 0x1234 gives A = 0x12, B = 0x34.
  std::vector<BYTE> A, B;
  PairRow() : A(65536 + 1), B(65536 + 1) {
    for (int i = 0; i < 65536; ++i) {
      A[i + 1] = BYTE(i >> 8);
      B[i + 1] = BYTE(i);
    }
  }
};

template <class Call>
void CheckConstant(const char* what, Call call, int (*formula)(int, int, int)) {
  PairRow pairs;
  std::vector<BYTE> out(65536 + 1);
  for (int a = 0; a < 256; ++a) {
    for (bool inPlace : {false, true}) {
      // The backdrop is copied afresh for each pass, as blending in place destroys it.
      std::vector<BYTE> backdrop = pairs.A;
      BYTE* target = inPlace ? backdrop.data() : out.data();
      // Constant rows count bytes, since each byte is treated alike; masked rows count pixels,
      // because one mask byte governs three colour bytes.
      call(target + 1, backdrop.data() + 1, pairs.B.data() + 1, 65536, BYTE(a));
      for (int i = 1; i <= 65536; ++i) {
        const int expected = formula(pairs.A[i], pairs.B[i], a);
        if (target[i] != expected)
          FAIL() << what << " A=" << int(pairs.A[i]) << " B=" << int(pairs.B[i]) << " a=" << a << " gives "
                 << int(target[i]) << ", expected " << expected << (inPlace ? " in place" : "");
      }
    }
  }
}

TEST_P(EveryRowSet, NormalConstantMatchesForEveryTriple) {
  CheckConstant("normal", GetParam().rows->normalConstant, NormalConstant);
}

TEST_P(EveryRowSet, DifferenceConstantMatchesForEveryTriple) {
  CheckConstant("difference", GetParam().rows->differenceConstant, DifferenceConstant);
}

using MaskedRow = void (*)(BYTE*, const BYTE*, const BYTE*, const BYTE*, std::size_t, BYTE);

// Pixel p carries mask p mod 256 and, in its first byte, the pair (A, B) = p / 256;
// the other two bytes get other pairs so that no lane is special.
void CheckMaskedExhaustive(const char* what, MaskedRow row, int (*formula)(int, int, int, int), int opacity) {
  // One pixel for each combination of mask, A and B makes 2^24 pixels. The four colour buffers
  // take 48 MiB each and the mask 16 MiB.
  const std::size_t pixels = std::size_t{1} << 24;
  std::vector<BYTE> mask(pixels + 1), backdrop(3 * pixels + 3), source(3 * pixels + 3), out(3 * pixels + 3);
  for (std::size_t p = 0; p < pixels; ++p) {
    // The mask starts one byte in and the colours one whole pixel in, so the two are offset
    // differently. Pixel 0x030205 has mask 5, A = 2 and B = 3.
    mask[p + 1] = BYTE(p);
    const BYTE A = BYTE(p >> 8), B = BYTE(p >> 16);
    BYTE* b = &backdrop[3 * p + 3];
    BYTE* s = &source[3 * p + 3];
    b[0] = A, b[1] = BYTE(~A), b[2] = B;
    s[0] = B, s[1] = A, s[2] = BYTE(B * 7);
    BYTE* o = &out[3 * p + 3];
    // The old contents vary from pixel to pixel, so a skipped pixel can be told from one
    // overwritten with a fixed value.
    o[0] = o[1] = o[2] = BYTE(p * 13 + 1);
  }
  const std::vector<BYTE> before = out;
  row(out.data() + 3, backdrop.data() + 3, source.data() + 3, mask.data() + 1, pixels, BYTE(opacity));
  for (std::size_t i = 3; i < out.size(); ++i) {
    // The colours begin at byte 3, hence the minus one: bytes 3 to 5 belong to pixel 0, bytes 6 to
    // 8 to pixel 1.
    const std::size_t p = i / 3 - 1;
    const int expected = formula(backdrop[i], source[i], mask[p + 1], opacity);
    const int want = expected < 0 ? before[i] : expected;
    if (out[i] != want)
      FAIL() << what << " A=" << int(backdrop[i]) << " B=" << int(source[i]) << " m=" << int(mask[p + 1])
             << " o=" << opacity << " gives " << int(out[i]) << ", expected " << want;
  }
}

TEST_P(EveryRowSet, NormalMaskedMatchesForEveryTripleAtKeyOpacities) {
  // 255 reaches the full-copy branch and 254 falls just short of it; 1 and 0 make the combined
  // alpha 0 for every mask.
  for (int o : {255, 254, 200, 128, 1, 0}) CheckMaskedExhaustive("normal", GetParam().rows->normalMasked, NormalMasked, o);
}

TEST_P(EveryRowSet, DifferenceMaskedMatchesForEveryTripleAtKeyOpacities) {
  for (int o : {255, 254, 200, 128, 1, 0})
    CheckMaskedExhaustive("difference", GetParam().rows->differenceMasked, DifferenceMasked, o);
}

// Every opacity with every mask value, random colours, in place, and rows of
// every length up to a few vectors (tails and block edges).
TEST_P(EveryRowSet, MaskedMatchesForEveryOpacityInPlace) {
  std::mt19937 random(3);
  const struct {
    MaskedRow row;
    int (*formula)(int, int, int, int);
  } modes[] = {{GetParam().rows->normalMasked, NormalMasked}, {GetParam().rows->differenceMasked, DifferenceMasked}};
  for (const auto& mode : modes) {
    for (int o = 0; o < 256; ++o) {
      for (std::size_t pixels : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{33},
                                 std::size_t{95}, std::size_t{256}}) {
        std::vector<BYTE> mask(pixels), pixel(3 * pixels), source(3 * pixels);
        // The 256-pixel row holds each mask value once, in order. Shorter rows are random with at
        // least a third zeros expected, mixing skipped and blended pixels within one block.
        for (std::size_t p = 0; p < pixels; ++p) mask[p] = BYTE(pixels == 256 ? p : random() % 3 == 0 ? 0 : random());
        for (BYTE& b : pixel) b = BYTE(random());
        for (BYTE& b : source) b = BYTE(random());
        const std::vector<BYTE> before = pixel;
        mode.row(pixel.data(), pixel.data(), source.data(), mask.data(), pixels, BYTE(o));
        for (std::size_t i = 0; i < pixel.size(); ++i) {
          const int expected = mode.formula(before[i], source[i], mask[i / 3], o);
          ASSERT_EQ(pixel[i], expected < 0 ? before[i] : expected)
              << "o=" << o << " m=" << int(mask[i / 3]) << " pixels=" << pixels << " at " << i;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RowSets, EveryRowSet, testing::ValuesIn(AvailableSets()),
                         [](const testing::TestParamInfo<RowSet>& info) { return info.param.name; });

TEST(BlendRows, FastPathEdgeValues) {
  const BYTE A[1] = {0}, B[1] = {255};
  BYTE out[1];
  ActiveBlendRows().normalConstant(out, A, B, 1, 128);
  // 255 * 128 / 256 is 127; the single-pixel kernel, dividing by 255, gives 128 for the same
  // input.
  EXPECT_EQ(out[0], 127);
  const BYTE mask[1] = {255};
  BYTE pixel[3] = {0, 0, 0};
  const BYTE white[3] = {255, 255, 255};
  ActiveBlendRows().normalMasked(pixel, pixel, white, mask, 1, 200);
  EXPECT_EQ(pixel[0], 255 * 199 / 256) << "alpha 51,000 / 256 = 199";
}

}  // namespace
}  // namespace VRN
