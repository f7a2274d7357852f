// PSD layers made into layers over untrusted bytes: one layer loaded alone, a
// compositor's runs (from a clipping base, automatic and explicit counts) drawn
// into a surface, and a button's shape.
#include <cstddef>
#include <cstdint>

#include "engine/graphics/blend_tables.h"
#include "engine/layers/layer_control_button.h"

using namespace VRN;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool tablesFilled = (FillTables(), true);
  (void)tablesFilled;
  static const char kName[] = "layer";
  const INT_PTR firsts[] = {PSD_NONE, 0, 1, 2, PsdSelector(kName)};
  for (const INT_PTR first : firsts) {
    CLayerControl surface;
    surface.CreateImage(32, 24, 24);
    CLayerControl layer;
    surface.AddLayer(&layer);
    if (layer.LoadLayer(data, size, first)) layer.Show(1, 1, 1, 0);
    for (const int count : {static_cast<int>(CLayerControlCompositor::kAutomaticCount), 2}) {
      CLayerControlCompositor compositor;
      surface.AddLayer(&compositor);
      if (compositor.LoadPSD(data, size, first, count)) compositor.Show(1, 1, 1, 0);
    }
    CLayerControlButton button;
    surface.AddLayer(&button);
    if (button.LoadPSD(data, size, first, CLayerControlCompositor::kAutomaticCount)) button.SetState(1, 1, 1, 0);
  }
  return 0;
}
