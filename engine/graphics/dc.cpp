/*
 * Creates and deletes a memory DC; Delete clears the handle even when the DC isn't owned.
 */
#include "engine/graphics/dc.h"

namespace VRN {

HDC CDC::CreateCompatible(HDC referenceDC) {
  if (ownsDC) Delete();
  hdc = CreateCompatibleDC(referenceDC);
  ownsDC = 1;
  return hdc;
}

int CDC::Delete() {
  if (!hdc) return 0;
  const int deleted = ownsDC ? DeleteDC(hdc) : 1;
  hdc = nullptr;
  return deleted;
}

}  // namespace VRN
