// The PSD branch of CDIBitmap::LoadImage: selectors, creation and placement.
#include <climits>

#include "engine/files/psd.h"
#include "engine/files/psd_document.h"

namespace VRN {
namespace {

// Selectors outside the 16-bit range are addresses of names.
bool IsName(INT_PTR selector) { return selector < -32768 || selector > 32767; }
const char* NameOf(INT_PTR selector) { return reinterpret_cast<const char*>(selector); }

// The sides arrive as 64-bit sums, so an offset cannot overflow them; empty, negative or too large
// ones fail before the narrowing to int.
bool CreateSized(CDIBitmap* dib, std::int64_t width, std::int64_t height, int bitCount) {
  return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX &&
         dib->Create(static_cast<int>(width), static_cast<int>(height), bitCount);
}

bool LoadMerged(const void* data, std::size_t size, CDIBitmap* dib, bool create, int x, int y, bool keepPlacement,
                const PsdImageInfo& info) {
  // The offset widens the bitmap so that the picture fits at (x, y): 100 pixels wide at x 20 makes
  // 120.
  if (create && !CreateSized(dib, std::int64_t{x} + info.width, std::int64_t{y} + info.height, info.dibBitCount))
    return false;
  if (!PsdDecodeImage(data, size, dib, x, y)) return false;
  if (!keepPlacement) dib->SetPlacement(0, 0);
  return true;
}

}  // namespace

bool PsdLoadImage(const void* data, std::size_t size, CDIBitmap* dib, bool create, INT_PTR layer, INT_PTR channel,
                  int x, int y, bool keepPlacement) {
  PsdImageInfo info;
  // The canvas is checked before anything of its size is made.
  if (!dib || !PsdGetImageInfo(data, size, &info) || !PsdSizeAccepted(info.width, info.height)) return false;
  const bool colour = channel == PSD_NONE;
  // A document without layers answers every colour request with its merged image.
  if (layer == PSD_NONE || (info.layerCount == 0 && colour))
    return LoadMerged(data, size, dib, create, x, y, keepPlacement, info);

  int index;
  bool throughTransparency = false;
  if (IsName(layer)) {
    index = PsdFindLayer(data, size, NameOf(layer));
    if (index == PSD_NONE) return false;
  } else if (layer < 0) {
    // Negative selectors count down from -1: -1 is layer 0 and -3 is layer 2, decoded through
    // their transparency when no channel is asked for.
    index = static_cast<int>(-1 - layer);
    throughTransparency = true;
  } else {
    index = static_cast<int>(layer);
  }
  PsdLayerInfo record;
  // Rejects an index past the last layer, so a channel request on a document without layers ends
  // here.
  if (!PsdGetLayerInfo(data, size, &record, index)) return false;

  int channelId = 0;
  if (!colour) {
    channelId = IsName(channel) ? PsdFindAlphaChannel(data, size, NameOf(channel)) : static_cast<int>(channel);
    if (channelId == PSD_NONE) return false;
  }
  if (create) {
    // With placement kept the bitmap has the canvas size, else the layer's own. A layer 200 wide
    // on a canvas of 800 with x 10 gives 810 or 210.
    const std::int64_t width = keepPlacement ? std::int64_t{info.width} : record.width;
    const std::int64_t height = keepPlacement ? std::int64_t{info.height} : record.height;
    if (!CreateSized(dib, width + x, height + y, colour ? info.dibBitCount : info.channelBitCount)) return false;
  }
  bool decoded;
  if (!colour) {
    decoded = PsdDecodeChannel(data, size, dib, index, channelId, x, y, keepPlacement);
  } else if (throughTransparency) {
    decoded = PsdDecodeLayerMasked(data, size, dib, index, x, y, keepPlacement);
  } else {
    decoded = PsdDecodeLayer(data, size, dib, index, x, y, keepPlacement);
  }
  // The bitmap was made or filled for the layer alone, so its place on the canvas is kept as the
  // placement, and only after a successful decode.
  if (decoded && !keepPlacement) dib->SetPlacement(record.left, record.top);
  return decoded;
}

}  // namespace VRN
