// A picture composed from a run of PSD layers: one part layer per PSD layer,
// kept as children and drawn into the compositor's own image, whose mask
// records their combined coverage so that the whole picture is drawn into its
// parent like a single layer. Variants (expressions, lit and unlit looks) are
// switched by showing and hiding part layers.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "engine/files/psd.h"
#include "engine/layers/layer_control_animator.h"

namespace VRN {

class CLayerControlCompositor : public CLayerControlAnimator {
 public:
  // `first` PSD_NONE is layer 0; `count` PSD_NONE takes the layers that belong together.
  static constexpr int kAutomaticCount = PSD_NONE;

  CLayerControlCompositor() = default;
  ~CLayerControlCompositor() override;

  // Makes the part layers from a PSD document of size bytes: `first` is a layer
  // index, the address of a layer name (PsdSelector) or PSD_NONE; a clipping
  // base as `first` gives the shape of the box and its clipped layers the parts.
  // 1 on success; on failure the compositor is left cleared.
  int LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count);
  // Releases the part layers, hides and empties the compositor and stops its animation.
  void Clear();

  int GetPartLayerCount() const { return partLayerCount; }
  CLayerControl* GetPartLayer(int index) const;

 protected:
  // One per PSD layer of the last successful load, children of the compositor.
  std::unique_ptr<CLayerControl[]> partLayers;
  int partLayerCount = 0;

  // The index a `first` selector of LoadPSD names, or -1.
  static int ResolveFirst(const void* psd, std::size_t size, INT_PTR first);

 private:
  int Compose(const void* psd, std::size_t size, INT_PTR first, int count);
  bool CreatePartLayers(const void* psd, std::size_t size, int first, int count);
  bool CreateSurface(RECT box);
};

}  // namespace VRN
