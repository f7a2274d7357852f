#include "engine/layers/blend_mode_keys.h"

#include <cstdint>
#include <cstring>

namespace VRN {
namespace {

struct KeyKernel {
  char key[5];
  BlendKernel kernel;
};

// Modes the engine does not draw (dissolve, linear dodge, smudge and the
// component modes) leave the backdrop as it is.
constexpr KeyKernel kKeyKernels[] = {
    {"norm", BlendNormal},   {"diss", BlendNone},      {"mul ", BlendMultiply}, {"scrn", BlendScreen},
    {"over", BlendOverlay},  {"sLit", BlendSoftLight}, {"hLit", BlendHardLight}, {"div ", BlendDodge},
    {"idiv", BlendNone},     {"dark", BlendDarken},    {"lite", BlendLighten},  {"diff", BlendDifference},
    {"smud", BlendNone},     {"hue ", BlendNone},      {"sat ", BlendNone},     {"colr", BlendNone},
    {"lum ", BlendNone},
};

std::uint32_t KeyValue(const char* key) {
  std::uint32_t value;
  std::memcpy(&value, key, sizeof value);
  return value;
}

}  // namespace

BlendKernel BlendKernelForKey(const char key[4]) {
  const std::uint32_t value = KeyValue(key);
  for (const KeyKernel& entry : kKeyKernels)
    if (KeyValue(entry.key) == value) return entry.kernel;
  return BlendNormal;
}

}  // namespace VRN
