// Per-pixel blend kernels: out = blend of a backdrop and a source pixel (three
// bytes blue, green, red) with weight alpha (0 = no effect, 255 = full effect).
// out may be the backdrop itself.
#pragma once

#include <windows.h>

namespace VRN {

using BlendKernel = void (*)(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);

void BlendNormal(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendMix(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendDifference(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendAbsDifference(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
// Stands for blend modes without a kernel: leaves the backdrop as it is.
void BlendNone(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendMultiply(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendScreen(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendOverlay(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendSoftLight(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendHardLight(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendDodge(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendDarken(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);
void BlendLighten(BYTE* out, const BYTE* backdrop, const BYTE* source, BYTE alpha);

}  // namespace VRN
