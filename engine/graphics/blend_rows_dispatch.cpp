#include "engine/graphics/blend_rows.h"

namespace VRN {

const BlendRows& ActiveBlendRows() {
  static const BlendRows& rows = Avx2BlendRows() ? *Avx2BlendRows() : Sse2BlendRows();
  return rows;
}

}  // namespace VRN
