// The summary, layer records, lookups by name, resources and the palette on
// untrusted document bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/files/psd.h"

using namespace VRN;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PsdImageInfo info;
  if (!PsdGetImageInfo(data, size, &info)) return 0;
  PsdLayerInfo layer;
  for (int i = 0; i < std::min<int>(info.layerCount, 64); ++i) PsdGetLayerInfo(data, size, &layer, i);
  PsdFindLayer(data, size, "layer");
  PsdFindLayer(data, size, "a name longer than thirty-one bytes");
  PsdFindAlphaChannel(data, size, "alpha");
  for (WORD id : {1006, 1024, 1026}) PsdFindResource(data, size, id);
  CDIBitmap palette;
  palette.Create(1, 1, 8);
  PsdLoadPalette(data, size, &palette);
  return 0;
}
