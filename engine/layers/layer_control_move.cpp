// Moving a layer recomposes the area it left and the area it now covers, as
// few and as small rectangles as the two places allow.
#include "engine/layers/layer_control.h"

namespace VRN {

int CLayerControl::Move(int x, int y, int refresh, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kMove, &CLayerControl::Move, x, y, refresh, mark, flush));
  RECT before = GetRectInParent();
  GetImage()->SetPlacement(x, y);
  RECT after = GetRectInParent();
  if (!refresh) return 0;
  CLayerControl* root = GetRoot();
  if (root != this) {
    ClipToRoot(before);
    ClipToRoot(after);
  }
  int result = RecomposeMoved(before, after, mark);
  if (result && flush) result |= root->Flush(1, 1);
  return result;
}

// Carries a rectangle of the parent's coordinates up into the root's, clipped
// to every layer on the way.
void CLayerControl::ClipToRoot(RECT& rect) {
  for (CLayerControl* layer = parentLayer_; layer; layer = layer->parentLayer_) {
    const RECT bounds = layer->GetBounds();
    if (!IntersectRect(&rect, &rect, &bounds)) return;
    if (!layer->parentLayer_) return;  // the root's own position displaces the picture, not its content
    const POINT at = layer->GetPosition();
    OffsetRect(&rect, at.x, at.y);
  }
}

int CLayerControl::RecomposeMoved(const RECT& before, const RECT& after, int mark) {
  CLayerControl* root = GetRoot();
  const POINT at = GetPosition();
  // A moving root recomposes nothing: its areas, taken into its picture's
  // coordinates, only become dirty.
  auto refresh = [&](RECT rect) {
    if (IsRectEmpty(&rect)) return 0;
    if (root != this) return root->Recompose(&rect, mark, 0);
    if (!mark) return 0;
    OffsetRect(&rect, -at.x, -at.y);
    return MarkDirty(&rect, 0);
  };
  RECT overlap;
  if (!IntersectRect(&overlap, &before, &after)) {
    const int newArea = refresh(after);
    return newArea | refresh(before);
  }
  if (before.left == after.left || before.top == after.top) {
    RECT both;
    UnionRect(&both, &before, &after);
    return refresh(both);
  }
  const RECT& l = before.left < after.left ? before : after;
  const RECT& r = before.left < after.left ? after : before;
  // With the left one higher these three are exactly the union; with it lower
  // the first and last are inverted and the middle one is the bounding box.
  int result = refresh(RECT{l.left, l.top, l.right, r.top});
  result |= refresh(RECT{l.left, r.top, r.right, l.bottom});
  return result | refresh(RECT{r.left, l.bottom, r.right, r.bottom});
}

}  // namespace VRN
