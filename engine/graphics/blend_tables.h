// 256 × 256 byte tables for mask arithmetic, entry [i][j] at byte i × 256 + j.
#pragma once

#include <windows.h>

namespace VRN {

using ByteTable = BYTE[256][256];

// [i][j] = j where i ≠ 0; where i = 0, 255 for any j > 0 and 0 for j = 0: the
// effective mask of a layer drawn into a surface that keeps coverage.
extern ByteTable FirstCoverageTable;
// [i][j] = max(i, j): accumulated coverage.
extern ByteTable MaximumTable;
// [i][j] = ⌊i × j / 255⌋: an opacity applied to a mask.
extern ByteTable MultiplyTable;

// Fills the three tables; called once at start-up.
void FillTables();

}  // namespace VRN
