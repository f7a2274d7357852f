// The four decoders on untrusted document bytes, into targets that fit and
// targets that make them clip.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/files/psd.h"

using namespace VRN;

// Reads the document's summary first and uses its sizes and depths to build two bitmaps, which the
// image, layer and channel decoders then draw into at several offsets.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PsdImageInfo info;
  if (!PsdGetImageInfo(data, size, &info) || info.dibBitCount == 0) return 0;
  // The cap comes before the cast and the added one, so a summary claiming 30000 columns gives a
  // bitmap 257 wide and the allocation stays bounded.
  const int width = static_cast<int>(std::min<DWORD>(info.width, 256)) + 1;
  const int height = static_cast<int>(std::min<DWORD>(info.height, 256)) + 1;
  CDIBitmap colour, channel;
  colour.Create(width, height, info.dibBitCount);
  channel.Create(width, -height, info.channelBitCount ? info.channelBitCount : 8);
  PsdDecodeImage(data, size, &colour, 0, 0);
  PsdDecodeImage(data, size, &colour, -3, 2);
  for (int i = 0; i < std::min<int>(info.layerCount, 8); ++i) {
    PsdDecodeLayer(data, size, &colour, i, 1, 0, true);
    PsdDecodeLayer(data, size, &colour, i, 0, 0, false);
    PsdDecodeLayerMasked(data, size, &colour, i, -2, -1, true);
    PsdDecodeChannel(data, size, &channel, i, -1, 0, 0, false);
    PsdDecodeChannel(data, size, &channel, i, 0, 0, 0, true);
  }
  return 0;
}
