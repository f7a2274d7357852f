// The PSD branch of LoadImage with every kind of selector on untrusted bytes.
#include <cstddef>
#include <cstdint>

#include "engine/files/psd.h"

using namespace VRN;

// Runs each row of a table of layer and channel selectors through LoadImage twice, on a fresh
// bitmap and on a 48 by 32 one created beforehand.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char kLayer[] = "layer";
  static const char kAlpha[] = "alpha";
  const struct {
    INT_PTR layer, channel;
    int keepPlacement;
  } requests[] = {
      {PSD_NONE, PSD_NONE, 0}, {0, PSD_NONE, 0}, {1, PSD_NONE, 1},        {-1, PSD_NONE, 0},
      {-2, PSD_NONE, 1},       {0, -1, 0},       {PsdSelector(kLayer), PSD_NONE, 0},
      {0, PsdSelector(kAlpha), 1},
  };
  for (const auto& r : requests) {
    // Both bitmaps are new for each row, so no row starts from pixels an earlier one left.
    CDIBitmap created;
    created.LoadImage(1, data, size, r.layer, r.channel, 0, 0, r.keepPlacement);
    CDIBitmap existing;
    existing.Create(48, 32, 24);
    existing.LoadImage(0, data, size, r.layer, r.channel, -5, 3, r.keepPlacement);
  }
  return 0;
}
