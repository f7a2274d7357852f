// LoadImage on untrusted BMP files and packed DIBs.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/files/psd.h"

using namespace VRN;

// Loads the input four times: for each keepPlacement value, once into a fresh bitmap and once into
// a 32 by 24 one created beforehand.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int keepPlacement : {0, 1}) {
    CDIBitmap created;
    created.LoadImage(1, data, size, PSD_NONE, PSD_NONE, 1, 2, keepPlacement);
    CDIBitmap existing;
    existing.Create(32, 24, 24);
    existing.LoadImage(0, data, size, PSD_NONE, PSD_NONE, -4, 3, keepPlacement);
  }
  return 0;
}
