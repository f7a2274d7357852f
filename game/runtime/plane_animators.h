// What the picture commands do with the four animators of a plane: A0 and A1
// take turns holding the picture, A2 and A3 are scratch for transitions.
#pragma once

#include "engine/layers/layer_control_animator.h"

namespace plane {

// Picture, mask and region released, the scenario stopped, no animation pending.
void Empty(VRN::CLayerControlAnimator& animator);
// Shows or hides with repainting, running the transition as the animation of that repaint.
void ShowWith(VRN::CLayerControlAnimator& animator, int visible, int transition);
// Hides and empties, then gives it a blank 24-bit surface of the stage's size.
void MakeBlank(VRN::CLayerControlAnimator& animator);
// Draws the layer's picture into `target`, which lies at `origin` on the stage,
// at its place: through its mask and opacity when it has a mask, else as a
// plain copy. An empty layer adds nothing.
void DrawInto(VRN::CDIBitmap& target, VRN::CLayerControl& layer, POINT origin = POINT{});

}  // namespace plane
