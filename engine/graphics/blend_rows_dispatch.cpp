/*
 * Chooses AVX2, then SSE2, then the scalar rows on the first call, and keeps that choice for later
 * calls.
 */
#include "engine/graphics/blend_rows.h"

#include <initializer_list>

namespace VRN {
namespace {

const BlendRows& FastestBlendRows() {
  for (const BlendRows* rows : {Avx2BlendRows(), Sse2BlendRows()})
    if (rows) return *rows;
  return ScalarBlendRows();
}

}  // namespace

const BlendRows& ActiveBlendRows() {
  static const BlendRows& rows = FastestBlendRows();
  return rows;
}

}  // namespace VRN
