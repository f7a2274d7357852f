/*
 * Checks the blend kernels, which work on one three-byte pixel, against byte formulas kept beside
 * them in a table. One parameterised test runs each kernel over all 256 * 256 * 256 combinations
 * of backdrop, source and opacity; another compares blending in place with blending into a
 * separate pixel. The last test pins a few values where rounding or clamping shows.
 */
#include "engine/graphics/blend_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace VRN {
namespace {

// The byte formulas written out plainly; -1 means "nothing written".
using Formula = int (*)(int A, int B, int a);

// Dividing by 255 makes both ends exact: a = 0 gives A and a = 255 gives B.
int Lerp(int A, int B, int a) { return (A * (255 - a) + B * a) / 255; }
int Diff(int A, int B, int a) { return std::abs(A * 255 - B * a) / 255; }
// Burn and Hard share their two branches but choose by different operands, Burn by the backdrop
// and Hard by the source. For A = 64, B = 200 Burn gives 2 * 64 * 200 / 255 = 100, Hard 255 - 2 *
// 191 * 55 / 255 = 173.
int Burn(int A, int B) { return A < 128 ? 2 * A * B / 255 : 255 - 2 * (255 - A) * (255 - B) / 255; }
int Hard(int A, int B) { return B < 128 ? 2 * A * B / 255 : 255 - 2 * (255 - A) * (255 - B) / 255; }
int Soft(int A, int B) {
  // Halving the source and adding 64 squeezes it into 64 to 191; 191 - h is the same value's
  // distance from 255.
  const int h = B / 2;
  return A < 128 ? 2 * A * (h + 64) / 255 : 255 - 2 * (255 - A) * (191 - h) / 255;
}
int WithSelected(int d, int A, int a) { return (d * a + A * (255 - a)) / 255; }

struct KernelCase {
  std::string name;
  BlendKernel kernel;
  Formula formula;
};

// Formulas without an a == 0 branch need none, since Lerp and Diff both return A there. Dodge uses
// a only as a switch: any value above 0 applies it in full.
const KernelCase kCases[] = {
    {"Normal", BlendNormal, [](int A, int B, int a) { return a == 0 ? A : a == 255 ? B : Lerp(A, B, a); }},
    {"Mix", BlendMix, Lerp},
    {"Difference", BlendDifference, [](int A, int B, int a) { return a == 0 ? A : Diff(A, B, a); }},
    {"AbsDifference", BlendAbsDifference, Diff},
    {"None", BlendNone, [](int A, int, int a) { return a == 0 ? A : -1; }},
    {"Multiply", BlendMultiply, [](int A, int B, int a) { return a == 0 ? A : Lerp(A, B, a) * A / 256; }},
    {"Screen", BlendScreen,
     [](int A, int B, int a) { return a == 0 ? A : 255 - (255 - B * a / 255) * (255 - A) / 255; }},
    {"Overlay", BlendOverlay, [](int A, int B, int a) { return a == 0 ? A : WithSelected(Burn(A, B), A, a); }},
    {"SoftLight", BlendSoftLight, [](int A, int B, int a) { return a == 0 ? A : WithSelected(Soft(A, B), A, a); }},
    {"HardLight", BlendHardLight, [](int A, int B, int a) { return a == 0 ? A : WithSelected(Hard(A, B), A, a); }},
    {"Dodge", BlendDodge,
     [](int A, int B, int a) { return a == 0 ? A : std::min(255, A + (A * A + B * (255 - A)) / 255); }},
    {"Darken", BlendDarken, [](int A, int B, int a) { return a == 0 ? A : std::min(A, Lerp(A, B, a)); }},
    {"Lighten", BlendLighten, [](int A, int B, int a) { return a == 0 ? A : std::max(A, Lerp(A, B, a)); }},
};

class EveryKernel : public testing::TestWithParam<KernelCase> {};

// Each byte of the pixel carries a different (A, B) pair, so the three lanes are
// checked independently; out starts as a marker to see what is written.
TEST_P(EveryKernel, MatchesItsFormulaForEveryTriple) {
  const KernelCase& c = GetParam();
  for (int a = 0; a < 256; ++a) {
    for (int A = 0; A < 256; ++A) {
      for (int B = 0; B < 256; ++B) {
        // Only the first byte meets every (A, B) pair directly; the others carry (255 - A, A) and
        // (B, 255 - B).
        const BYTE backdrop[3] = {BYTE(A), BYTE(255 - A), BYTE(B)};
        const BYTE source[3] = {BYTE(B), BYTE(A), BYTE(255 - B)};
        BYTE out[3] = {0x5A, 0x5A, 0x5A};
        c.kernel(out, backdrop, source, BYTE(a));
        for (int k = 0; k < 3; ++k) {
          const int expected = c.formula(backdrop[k], source[k], a);
          const int want = expected < 0 ? 0x5A : expected;
          // A plain comparison keeps some 50 million checks out of the assertion machinery; FAIL
          // ends the test at the first mismatch.
          if (out[k] != want) {
            FAIL() << c.name << " A=" << int(backdrop[k]) << " B=" << int(source[k]) << " a=" << a << " gives "
                   << int(out[k]) << ", expected " << want;
          }
        }
      }
    }
  }
}

TEST_P(EveryKernel, BlendsInPlace) {
  const KernelCase& c = GetParam();
  BYTE pixel[3] = {10, 128, 250};
  const BYTE copy[3] = {10, 128, 250};
  const BYTE source[3] = {200, 7, 128};
  c.kernel(pixel, pixel, source, 77);
  BYTE separate[3] = {0x5A, 0x5A, 0x5A};
  c.kernel(separate, copy, source, 77);
  // BlendNone writes nothing at opacity 77, so the separate pixel keeps its marker while the
  // in-place one keeps its original bytes.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pixel[k], separate[k] == 0x5A && c.kernel == BlendNone ? copy[k] : separate[k]);
}

INSTANTIATE_TEST_SUITE_P(Kernels, EveryKernel, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KernelCase>& info) { return info.param.name; });

TEST(BlendKernels, EdgeValues) {
  auto one = [](BlendKernel kernel, int A, int B, int a) {
    const BYTE backdrop[3] = {BYTE(A), BYTE(A), BYTE(A)}, source[3] = {BYTE(B), BYTE(B), BYTE(B)};
    BYTE out[3];
    kernel(out, backdrop, source, BYTE(a));
    return int(out[0]);
  };
  EXPECT_EQ(one(BlendNormal, 0, 255, 128), 128);
  // Multiply divides by 256 at the end, so even white on white drops to 255 * 255 / 256 = 254.
  EXPECT_EQ(one(BlendMultiply, 255, 255, 255), 254);
  EXPECT_EQ(one(BlendScreen, 0, 200, 100), 200 * 100 / 255);
  EXPECT_EQ(one(BlendScreen, 255, 17, 100), 255);
  EXPECT_EQ(one(BlendDodge, 0, 99, 1), 99);
  // The sum is 255 + 255 * 255 / 255 = 510 and has to be clamped.
  EXPECT_EQ(one(BlendDodge, 255, 3, 1), 255);
}

}  // namespace
}  // namespace VRN
