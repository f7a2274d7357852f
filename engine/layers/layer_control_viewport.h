// The root of the layer tree: its picture is a DIB section that the window's
// paint copies to the screen, displaced by the root's position.
#pragma once

#include "engine/graphics/dib_section.h"
#include "engine/layers/layer_control.h"

namespace VRN {

class CLayerControlViewport : public CLayerControl {
 public:
  CDIBitmap* GetImage() override { return &section; }
  CDIBSection* GetSection() { return &section; }

  // Copies the paint rectangle from the picture; where the displaced picture
  // leaves the window uncovered, the window shows black.
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam) override;

 protected:
  CDIBSection section;
};

}  // namespace VRN
