// The blend kernel of a PSD layer's blend-mode key.
#pragma once

#include "engine/graphics/blend_kernels.h"

namespace VRN {

// The four key bytes as stored; a key without a kernel of its own gives
// BlendNone, an unknown key the normal kernel.
BlendKernel BlendKernelForKey(const char key[4]);

}  // namespace VRN
