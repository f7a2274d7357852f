/*
 * Computes three lookup tables in a single pass over all 65,536 byte pairs; having static storage,
 * they read as zeros until FillTables has run.
 */
#include "engine/graphics/blend_tables.h"

#include <algorithm>

namespace VRN {

ByteTable FirstCoverageTable;
ByteTable MaximumTable;
ByteTable MultiplyTable;

void FillTables() {
  for (int i = 0; i < 256; ++i) {
    int product = 0;  // i × j, summed along the row
    for (int j = 0; j < 256; ++j, product += i) {
      FirstCoverageTable[i][j] = static_cast<BYTE>(i != 0 ? j : (j > 0 ? 255 : 0));
      MaximumTable[i][j] = static_cast<BYTE>(std::max(i, j));
      MultiplyTable[i][j] = static_cast<BYTE>(product / 255);
    }
  }
}

}  // namespace VRN
