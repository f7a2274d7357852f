/*
 * Blends one pixel in each mode, byte by byte, with integer arithmetic. The kernels other than
 * BlendNone hand PerByte a formula that sees one backdrop byte A, one source byte B and the alpha
 * a. Overlay, soft light and hard light go through BlendSelected, which mixes their two-branch
 * result with the backdrop. Divisions truncate.
 */
#include "engine/graphics/blend_kernels.h"

#include <algorithm>
#include <cstdlib>

namespace VRN {
namespace {

// Applies one byte formula to the three colour bytes.
template <class Formula>
inline void PerByte(BYTE* out, const BYTE* backdrop, const BYTE* source, Formula formula) {
  for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(formula(backdrop[c], source[c]));
}

// The divisor 255 makes both ends exact: alpha 0 gives A and alpha 255 gives B.
inline int Mix(int A, int B, int a) { return (A * (255 - a) + B * a) / 255; }
inline int Difference(int A, int B, int a) { return std::abs(A * 255 - B * a) / 255; }

// The backdrop picks the branch here, the source in HardLight. A = 100 and B = 200 give 40000 /
// 255 = 156 here, but 255 - 66 = 189 there.
inline int Overlay(int A, int B) { return A < 128 ? 2 * A * B / 255 : 255 - 2 * (255 - A) * (255 - B) / 255; }
inline int HardLight(int A, int B) { return B < 128 ? 2 * A * B / 255 : 255 - 2 * (255 - A) * (255 - B) / 255; }
inline int SoftLight(int A, int B) {
  // Halving B keeps the factor moderate: for A = 100, B = 0 gives 50, B = 128 gives 100 and B =
  // 255 gives 149.
  const int h = B / 2;
  return A < 128 ? 2 * A * (h + 64) / 255 : 255 - 2 * (255 - A) * (191 - h) / 255;
}

// The modes that leave the backdrop at alpha 0 and mix a selected value d with it otherwise.
template <int (*Select)(int, int)>
void BlendSelected(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : (Select(A, B) * a + A * (255 - a)) / 255; });
}

}  // namespace

void BlendNormal(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : a == 255 ? B : Mix(A, B, a); });
}

void BlendMix(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return Mix(A, B, a); });
}

void BlendDifference(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : Difference(A, B, a); });
}

void BlendAbsDifference(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return Difference(A, B, a); });
}

void BlendNone(BYTE* out, const BYTE* backdrop, const BYTE*, BYTE alpha) {
  if (alpha == 0) std::copy(backdrop, backdrop + 3, out);
}

void BlendMultiply(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  // The test for 0 is needed, as the formula would otherwise give A * A / 256. With the divisor
  // 256, A = B = a = 255 gives 254.
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : Mix(A, B, a) * A / 256; });
}

void BlendScreen(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  // Alpha scales the source before the screen: A = 100, B = 200, a = 128 give a scaled source of
  // 100, then 255 - 155 * 155 / 255 = 161.
  const int a = alpha;
  PerByte(out, backdrop, source,
          [a](int A, int B) { return a == 0 ? A : 255 - (255 - B * a / 255) * (255 - A) / 255; });
}

void BlendOverlay(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  BlendSelected<Overlay>(out, backdrop, source, alpha);
}

void BlendSoftLight(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  BlendSelected<SoftLight>(out, backdrop, source, alpha);
}

void BlendHardLight(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  BlendSelected<HardLight>(out, backdrop, source, alpha);
}

void BlendDodge(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  // The formula uses alpha only to test for 0. A = 100 and B = 50 give 100 + 17750 / 255 = 169; B
  // = 200 would give 260 and is held at 255.
  const int a = alpha;
  PerByte(out, backdrop, source,
          [a](int A, int B) { return a == 0 ? A : std::min(255, A + (A * A + B * (255 - A)) / 255); });
}

void BlendDarken(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  // A source brighter than the backdrop changes nothing; A = 100, B = 50, a = 128 give 74.
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : std::min(A, Mix(A, B, a)); });
}

void BlendLighten(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha) {
  const int a = alpha;
  PerByte(out, backdrop, source, [a](int A, int B) { return a == 0 ? A : std::max(A, Mix(A, B, a)); });
}

}  // namespace VRN
