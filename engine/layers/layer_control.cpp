// A layer's life: construction, reset, its own properties, its images and its
// binding to the window thread.
#include "engine/layers/layer_control.h"

#include <cstdio>

namespace VRN {

// The empty region is made once and then reused: Reset empties it with SetRectRgn, and the
// destructor deletes it.
CLayerControl::CLayerControl() : name{} { dirty = CreateRectRgn(0, 0, 0, 0); }

// Virtual calls stop at this class inside its destructor, so Reset clears this layer's own image
// and mask whatever a subclass answers from GetImage. The coverage needs its own Destroy because
// Reset leaves it alone.
CLayerControl::~CLayerControl() {
  DetachLayer();
  Reset();
  coverage.Destroy();
  DeleteObject(dirty);
}

void CLayerControl::Reset() {
  // Hiding comes first, while the image still has the size that tells the refresh which area to
  // repaint.
  if (IsVisible()) Show(0, 1, 1, 1);
  SetEnabledFlag(1);
  GetImage()->Destroy();
  GetMask()->Destroy();
  SetRectRgn(dirty, 0, 0, 0, 0);
  stale_ = RECT{};
  // A plain assignment drops every other bit, kVisible included, so a layer stays hidden after a
  // reset or CreateImage until it is shown again.
  flags = kComposes;
  opacity = 255;
  kernel = BlendNormal;
}

void CLayerControl::OnEnable() { ownerThread = hwnd_ ? GetWindowThreadProcessId(hwnd_, nullptr) : 0; }

void CLayerControl::OnDisable() { ownerThread = 0; }

CDIBitmap* CLayerControl::GetImage() { return &image; }
CDIBitmap* CLayerControl::GetMask() { return &mask; }
CDIBitmap* CLayerControl::GetCoverage() { return &coverage; }

void CLayerControl::SetName(LPCSTR newName) { std::snprintf(name, sizeof name, "%s", newName ? newName : ""); }

POINT CLayerControl::GetPosition() const {
  // A viewport's picture is its own, but every layer keeps its size and place in its image header.
  return const_cast<CLayerControl*>(this)->GetImage()->GetPlacement();
}

int CLayerControl::SetFlags(int newFlags) {
  if (IsForeignThread()) return static_cast<int>(CallOnOwnerThread(kSetFlags, &CLayerControl::SetFlags, newFlags));
  flags = newFlags;
  return flags;
}

// Clearing comes before setting, so a bit named in both ends up set. Flags 65 with set 8 and clear
// 1 give 72.
int CLayerControl::ChangeFlags(int set, int clear) { return SetFlags((flags & ~clear) | set); }

int CLayerControl::Show(int visible, int refresh, int mark, int flush) {
  if ((IsVisible() != 0) == (visible != 0)) return 0;
  if (visible)
    ChangeFlags(kVisible, 0);
  else
    ChangeFlags(0, kVisible);
  if (refresh) return Invalidate(nullptr, mark, flush);
  // Without a refresh the parent's picture still shows the old visibility, so the area is noted
  // there as out of date.
  if (parentLayer_) parentLayer_->MarkStale(GetRectInParent());
  return 1;
}

int CLayerControl::SetOpacity(BYTE newOpacity, int refresh, int mark, int flush) {
  if (newOpacity == opacity) return 0;
  opacity = newOpacity;
  return refresh ? Invalidate(nullptr, mark, flush) : 1;
}

int CLayerControl::CreateImage(int width, int height, WORD bitCount) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kCreateImage, &CLayerControl::CreateImage, width, height, bitCount));
  Reset();
  if (width > 0 && height > 0 && bitCount) {
    if (!GetImage()->Create(width, height, bitCount)) {
      Reset();
      return 0;
    }
  } else {
    GetImage()->Init(width, height, 0);  // a group of that size
  }
  MarkDirty(nullptr, 1);
  return 1;
}

// ---- Geometry -------------------------------------------------------------------------------

int CLayerControl::IsSurface() {
  const CDIBitmap* picture = GetImage();
  return picture->IsValid() && picture->GetWidth() > 0;
}

RECT CLayerControl::GetBounds() {
  const CDIBitmap* picture = GetImage();
  return RECT{0, 0, picture->GetWidth(), picture->GetHeight()};
}

RECT CLayerControl::GetRectInParent() {
  RECT rect = GetBounds();
  const POINT at = GetPosition();
  OffsetRect(&rect, at.x, at.y);
  return rect;
}

CLayerControl* CLayerControl::GetRoot() {
  CLayerControl* root = this;
  while (root->parentLayer_) root = root->parentLayer_;
  return root;
}

// The search starts at the layer itself; null means that neither it nor any ancestor has pixels.
CLayerControl* CLayerControl::FindSurface() {
  CLayerControl* layer = this;
  while (layer && !layer->IsSurface()) layer = layer->parentLayer_;
  return layer;
}

// For siblings at (30, 20) and (10, 5) the shared ancestor is their parent and the result is (20,
// 15), which is added to a point in the first layer's coordinates to get the second's.
int CLayerControl::GetOffset(const CLayerControl* from, const CLayerControl* to, int* x, int* y) {
  // Sums of positions from each layer up to the first ancestor they share.
  auto offsetTo = [](const CLayerControl* layer, const CLayerControl* ancestor) {
    POINT sum{0, 0};
    // The ancestor's own position is left out, because both sums are measured in its coordinates.
    for (; layer != ancestor; layer = layer->parentLayer_) {
      const POINT at = layer->GetPosition();
      sum.x += at.x;
      sum.y += at.y;
    }
    return sum;
  };
  auto isAncestorOf = [](const CLayerControl* ancestor, const CLayerControl* layer) {
    for (; layer; layer = layer->parentLayer_)
      if (layer == ancestor) return true;
    return false;
  };
  *x = *y = 0;
  if (!from || !to) return 0;
  const CLayerControl* common = to;
  while (common && !isAncestorOf(common, from)) common = common->parentLayer_;
  // Layers of separate trees share no ancestor; the offsets have already been set to zero.
  if (!common) return 0;
  const POINT up = offsetTo(from, common), down = offsetTo(to, common);
  *x = up.x - down.x;
  *y = up.y - down.y;
  return 1;
}

}  // namespace VRN
