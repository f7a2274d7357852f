/*
 * Empties, shows and blanks a plane's animators and draws layer pictures into a bitmap. MakeBlank
 * builds on Empty and takes its size from the viewport's image, so that image must exist by then.
 */
#include "game/runtime/plane_animators.h"

#include "game/runtime/stage.h"

namespace plane {

void Empty(VRN::CLayerControlAnimator& animator) {
  animator.Reset();
  animator.Stop();
  animator.animationKind = VRN::CLayerControlAnimator::kNoAnimation;
  animator.animationRect = RECT{};
}

void ShowWith(VRN::CLayerControlAnimator& animator, int visible, int transition) {
  // The former kind is put back after the show, so later repaints do not run this transition
  // again.
  const int kept = animator.animationKind;
  animator.animationKind = transition;
  animator.Show(visible, VRN::kNow);
  animator.animationKind = kept;
}

void MakeBlank(VRN::CLayerControlAnimator& animator) {
  animator.Show(VRN::kHidden, VRN::kLater);
  Empty(animator);
  VRN::CDIBitmap* viewport = GetStage().viewport.GetImage();
  animator.CreateImage(viewport->GetWidth(), viewport->GetHeight(), 24);
}

void DrawInto(VRN::CDIBitmap& target, VRN::CLayerControl& layer, POINT origin) {
  const VRN::CDIBitmap* picture = layer.GetImage();
  if (!picture->IsValid()) return;
  const POINT place = picture->GetPlacement();
  // Stage coordinates become target coordinates: a picture at x 100 in a target at x 40 lands at
  // 60.
  const POINT at{place.x - origin.x, place.y - origin.y};
  const int width = picture->GetWidth(), height = picture->GetHeight();
  const VRN::CDIBitmap* mask = layer.GetMask();
  if (mask->IsValid())
    target.BlendMasked(&target, picture, mask, at.x, at.y, at.x, at.y, 0, 0, 0, 0, width, height, layer.GetOpacity(),
                       layer.GetKernel());
  else
    target.Copy(picture, at.x, at.y, 0, 0, width, height);
}

}  // namespace plane
