#include <algorithm>
#include <initializer_list>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/plane_animators.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"

namespace {

constexpr DWORD kStepSpan = 100;

// The one of A0 and A1 that holds the plane's picture.
VRN::CLayerControlAnimator& Holder(int p) {
  Stage& stage = GetStage();
  return stage.planes[p][0].IsVisible() ? stage.planes[p][0] : stage.planes[p][1];
}

}  // namespace

void CBaseScenario::FadeIn(VRN::CLayerControl& layer, DWORD duration) {
  const int steps = static_cast<int>(duration / kStepSpan);
  // Too short for one step: the colour comes at once.
  if (steps == 0 || IsSkippingEffects()) {
    layer.SetOpacity(0, VRN::kNow, VRN::kNow, VRN::kNow);
    layer.SetOpacity(255, VRN::kNow, VRN::kNow, VRN::kNow);
    return;
  }
  const DWORD start = GetTickCount();
  const int increment = 256 / steps;
  for (int k = 0;; ++k) {
    layer.SetOpacity(static_cast<BYTE>(std::min(k * increment, 255)), VRN::kNow, VRN::kNow, VRN::kNow);
    if (k * increment >= 256) return;
    const DWORD due = duration / steps * static_cast<DWORD>(k + 1);
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed < due && Wait(due - elapsed)) Exit(0);
  }
}

// The two lower planes become one picture under a layer of the colour, which fades in over it.
int CBaseScenario::FadeToColor(COLORREF color, DWORD duration) {
  VRN::CLayerControlAnimator& ground = Holder(0);
  VRN::CLayerControlAnimator& cover = Holder(1);
  VRN::CDIBitmap& groundImage = *ground.GetImage();
  const POINT origin = groundImage.GetPlacement();
  plane::DrawInto(groundImage, cover, origin);
  const int width = groundImage.GetWidth(), height = groundImage.GetHeight();
  cover.CreateImage(width, height, 24);
  cover.GetImage()->SetPlacement(origin.x, origin.y);
  cover.GetImage()->Fill(0, 0, width, height, color);
  ground.Show(VRN::kShown, VRN::kLater);
  cover.Show(VRN::kShown, VRN::kLater);
  FadeIn(cover, duration);
  groundImage.Fill(0, 0, width, height, color);
  cover.Show(VRN::kHidden, VRN::kLater);
  cover.Reset();
  // The colour replaced both pictures; their directories stay.
  for (PlaneRecord* record : {&GetGameState().story.planes[0], &GetGameState().story.planes[1]}) {
    StoreText(record->file, "");
    StoreText(record->layer, "");
  }
  return 1;
}
