/*
 * Puts a picture on a plane of the stage, or clears the plane, and notes the command in the story
 * state. ShowPicture sorts out repeated and empty commands, maps the document and finds the layer;
 * Change then picks the way to the screen. Animators 0 and 1 of a plane take turns as the old and
 * the new picture, while 2 and 3 are scratch surfaces that are filled for a transition and emptied
 * after it.
 */
#include <cstdio>
#include <string_view>

#include "engine/files/psd.h"
#include "engine/files/resource.h"
#include "engine/window/error_report.h"
#include "engine/window/view.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/click_completes.h"
#include "game/runtime/game_state.h"
#include "game/runtime/plane_animators.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"

namespace {

using VRN::CLayerControlAnimator;

std::string_view Text(const char* text) { return text ? text : ""; }

// The picture of a command: the mapped document and the layer to load.
struct Picture {
  // Points into the mapped file, so the CFileMap in ShowPicture has to outlive the call to Change.
  const void* psd = nullptr;
  std::size_t size = 0;
  // Stays PSD_NONE when the command names no layer or a missing one is ignored.
  INT_PTR layer = VRN::PSD_NONE;
};

// Loads the picture into `animator`, which is left hidden; false when it cannot.
bool Load(CLayerControlAnimator& animator, const Picture& picture) {
  return animator.LoadLayer(picture.psd, picture.size, picture.layer) != 0;
}

// Lower planes with the old picture under A2, with the new one under A3: A3
// fades in over A2, so that the change blends two prepared pictures.
bool CrossFade(int p, CLayerControlAnimator& old, CLayerControlAnimator& fresh, const Picture& picture) {
  Stage& stage = GetStage();
  CLayerControlAnimator& from = stage.planes[p][2];
  CLayerControlAnimator& to = stage.planes[p][3];
  plane::MakeBlank(from);
  plane::MakeBlank(to);
  // For plane 0 there is nothing below, and the surface stays blank.
  for (int lower = 0; lower < p; ++lower)
    for (CLayerControlAnimator& animator : stage.planes[lower]) plane::DrawInto(*from.GetImage(), animator);
  VRN::CDIBitmap& toImage = *to.GetImage();
  // The copy is taken before the old picture is drawn, so both surfaces share the lower planes and
  // differ only in this plane's picture.
  toImage.Copy(from.GetImage(), 0, 0, 0, 0, toImage.GetWidth(), toImage.GetHeight());
  plane::DrawInto(*from.GetImage(), old);
  // Nothing has been shown or hidden yet: on failure the old picture stays up and only the scratch
  // surfaces are given back.
  if (!Load(fresh, picture)) {
    plane::Empty(from);
    plane::Empty(to);
    return false;
  }
  plane::DrawInto(toImage, fresh);
  from.Show(VRN::kShown, VRN::kNow, VRN::kNow, VRN::kLater);
  plane::ShowWith(to, 1, CLayerControlAnimator::kFadeIn);
  for (CLayerControlAnimator* scratch : {&from, &to}) {
    scratch->Show(VRN::kHidden, VRN::kLater);
    plane::Empty(*scratch);
  }
  old.Show(VRN::kHidden, VRN::kLater);
  fresh.Show(VRN::kShown, VRN::kLater);
  plane::Empty(old);
  return true;
}

// The new picture goes on screen through A3, a copy of it on a stage-sized surface.
bool Replace(int p, CLayerControlAnimator& old, CLayerControlAnimator& fresh, const Picture& picture, int transition) {
  // Loading comes first, so that a failure leaves the old picture on screen.
  if (!Load(fresh, picture)) return false;
  old.Show(VRN::kHidden, VRN::kLater);
  plane::Empty(old);
  CLayerControlAnimator& scratch = GetStage().planes[p][3];
  plane::MakeBlank(scratch);
  const VRN::CDIBitmap* image = fresh.GetImage();
  const POINT at = image->GetPlacement();
  // The picture may be smaller than the stage: one placed at (100, 50) is copied to that point of
  // the scratch surface, and its mask below likewise, so the two stay aligned.
  scratch.GetImage()->Copy(image, at.x, at.y, 0, 0, image->GetWidth(), image->GetHeight());
  if (const VRN::CDIBitmap* mask = fresh.GetMask(); mask->IsValid()) {
    VRN::CDIBitmap* scratchMask = scratch.GetMask();
    scratchMask->Create(scratch.GetImage()->GetWidth(), scratch.GetImage()->GetHeight(), 8);
    scratchMask->Copy(mask, at.x, at.y, 0, 0, mask->GetWidth(), mask->GetHeight());
  }
  plane::ShowWith(scratch, 1, transition);
  scratch.Show(VRN::kHidden, VRN::kLater);
  plane::Empty(scratch);
  fresh.Show(VRN::kShown, VRN::kLater);
  return true;
}

// Plane 0 is never left without an image: a blank one takes the old picture's place through the
// transition. The other planes just lose their picture.
void Clear(int p, CLayerControlAnimator& old, CLayerControlAnimator& fresh, int transition) {
  if (p == 0) {
    plane::MakeBlank(fresh);
    old.Show(VRN::kHidden, VRN::kLater);
    plane::Empty(old);
    plane::ShowWith(fresh, 1, transition);
    return;
  }
  // A fade-out is run as a show, so the old picture is hidden before it and again after it; the
  // other transitions run as a hide.
  if (transition == CLayerControlAnimator::kFadeOut) {
    old.Show(VRN::kHidden, VRN::kLater);
    plane::ShowWith(old, 1, transition);
    old.Show(VRN::kHidden, VRN::kLater);
  } else {
    plane::ShowWith(old, 0, transition);
  }
  plane::Empty(old);
}

// When animator 0 is visible it is the old one and 1 takes the new picture; otherwise the roles
// are the other way round. The old one may be hidden too, when the plane shows nothing.
bool Change(int p, const Picture* picture, int transition) {
  Stage& stage = GetStage();
  CLayerControlAnimator* old = &stage.planes[p][1];
  CLayerControlAnimator* fresh = &stage.planes[p][0];
  if (stage.planes[p][0].IsVisible()) {
    stage.planes[p][1].Show(VRN::kHidden, VRN::kLater);
    stage.planes[p][0].Swap(&stage.planes[p][1]);
    std::swap(old, fresh);
  }
  if (!picture) {
    Clear(p, *old, *fresh, transition);
    return true;
  }
  // With nothing to replace, the new picture runs the transition itself and needs no scratch
  // surface.
  if (!old->IsVisible()) {
    if (!Load(*fresh, *picture)) return false;
    plane::ShowWith(*fresh, 1, transition);
    plane::Empty(*old);
    return true;
  }
  if (transition == CLayerControlAnimator::kFadeIn) return CrossFade(p, *old, *fresh, *picture);
  return Replace(p, *old, *fresh, *picture, transition);
}

// A layer the picture lacks: the report box. True for Ignore, which takes the
// merged image; Retry gives up the command; Abort never comes back.
bool IgnoresMissingLayer(const VRN::CScenario& scenario, const VRN::CFileMap& file, const char* layer) {
  char text[VRN::kPathSize * 3];
  std::snprintf(text, sizeof text, "%s\n\"%s\"\n\n\"%s\"", "レイヤが見つかりません", file.GetName(), layer);
  const VRN::CView* view = scenario.FindView();
  return !VRN::ReportFailure(view ? ::GetParent(view->GetHandle()) : nullptr, text);
}

}  // namespace

bool CBaseScenario::IsSkippingEffects() {
  GameState& state = GetGameState();
  return state.system.effectsOff || state.skipMode || IsSkipInput();
}

// Answers 1 only when the plane was changed; a plane out of range, a repeated picture and a failed
// load all answer 0.
int CBaseScenario::ShowPicture(int p, int skipIfSame, int record, const char* directory, const char* file,
                               const char* layer, int transition) {
  const ClickCompletes clicks;
  if (p < 0 || p >= kPlaneCount) return 0;
  PlaneRecord& planeRecord = GetGameState().story.planes[p];
  // The comparison is with the story's record, by file and layer; the directory takes no part.
  if (skipIfSame && SavedText(planeRecord.file) == Text(file) && SavedText(planeRecord.layer) == Text(layer)) return 0;
  // Recorded before the file is opened, so the record names the picture asked for even when
  // loading fails, and keeps the transition asked for even when effects are skipped below.
  if (record) {
    StoreText(planeRecord.directory, Text(directory));
    StoreText(planeRecord.file, Text(file));
    StoreText(planeRecord.layer, Text(layer));
    GetGameState().story.planeTransitions[p] = transition;
  }
  UnlockPicture(file, layer);
  if (IsSkippingEffects()) transition = VRN::CLayerControlAnimator::kNoAnimation;
  if (Text(file).empty()) return Change(p, nullptr, transition) ? 1 : 0;

  VRN::CFileMap map;
  std::uint64_t size = 0;
  Picture picture;
  picture.psd = VRN::OpenResource(map, file, directory ? directory : "", ".PSD", &size);
  if (!picture.psd) return 0;
  picture.size = static_cast<std::size_t>(size);
  if (!Text(layer).empty()) {
    const int index = VRN::PsdFindLayer(picture.psd, picture.size, layer);
    if (index >= 0)
      picture.layer = index;
    else if (!IgnoresMissingLayer(*this, map, layer))
      return 0;
  }
  return Change(p, &picture, transition) ? 1 : 0;
}
