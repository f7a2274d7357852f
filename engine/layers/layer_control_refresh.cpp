// Refresh in two stages: a changed rectangle is recomposed into the nearest
// surface and recorded in a dirty region; flushing carries dirty regions up to
// the root, which invalidates the window and has it repaint at once.
#include <algorithm>

#include "engine/graphics/blend_tables.h"
#include "engine/graphics/region_data.h"
#include "engine/layers/layer_control.h"

namespace VRN {
namespace {

bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Offset(RECT rect, POINT by) {
  OffsetRect(&rect, by.x, by.y);
  return rect;
}

bool HasPixels(const CDIBitmap* bitmap, int bitCount) {
  return bitmap->IsValid() && bitmap->GetBitCount() == bitCount && bitmap->GetWidth() > 0;
}

}  // namespace

int CLayerControl::Invalidate(const RECT* rect, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kInvalidate, &CLayerControl::Invalidate, rect, mark, flush));
  return InvalidateLayer(rect, mark, flush);
}

int CLayerControl::InvalidateLayer(const RECT* rect, int mark, int flush) {
  RECT area = rect ? *rect : GetBounds();
  if (IsEmpty(area)) return 0;
  if (!parentLayer_) return MarkDirty(&area, flush);
  area = Offset(area, GetPosition());
  CLayerControl* surface = parentLayer_;
  for (; surface && !surface->IsSurface(); surface = surface->parentLayer_) area = Offset(area, surface->GetPosition());
  return surface ? surface->Recompose(&area, mark, flush) : 0;
}

int CLayerControl::Recompose(const RECT* rect, int mark, int flush) {
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kRecompose, &CLayerControl::Recompose, rect, mark, flush));
  if (!(flags & kComposes)) return 0;
  RECT area = rect ? *rect : GetBounds();
  if (parentLayer_ && !IsEmpty(stale_)) {
    UnionRect(&area, &area, &stale_);
    stale_ = RECT{};
  }
  if (!Compose(area)) return 0;
  if (!mark) return 1;
  return MarkDirty(&area, flush);
}

// Draws the children over `area` (clipped to the image in place) into the
// nearest surface; false when there is a non-empty area but nothing to draw into.
bool CLayerControl::Compose(RECT& area) {
  const RECT bounds = GetBounds();
  area.left = std::clamp<LONG>(area.left, 0, std::max<LONG>(bounds.right, 0));
  area.top = std::clamp<LONG>(area.top, 0, std::max<LONG>(bounds.bottom, 0));
  area.right = std::min(area.right, bounds.right);
  area.bottom = std::min(area.bottom, bounds.bottom);
  if (IsEmpty(area)) return true;
  CLayerControl* surface = FindSurface();
  if (!surface || !firstChild_) return false;
  int x, y;
  GetOffset(this, surface, &x, &y);
  const POINT offset{x, y};
  if (surface->flags & kKeepsCoverage)
    surface->GetMask()->Fill(area.left + offset.x, area.top + offset.y, area.right - area.left, area.bottom - area.top,
                             0);
  bool first = surface == this;
  DrawChildren(surface, area, offset, first);
  return true;
}

// Visibility changed without recomposition leaves part of a surface's image
// stale: a parent drawing it brings that part up to date first. (A root is
// drawn by no one: what it shows changes only when it is recomposed.)
void CLayerControl::MarkStale(const RECT& area) {
  CLayerControl* surface = FindSurface();
  if (!surface || IsEmpty(area)) return;
  int x, y;
  GetOffset(this, surface, &x, &y);
  const RECT inSurface = Offset(area, POINT{x, y});
  UnionRect(&surface->stale_, &surface->stale_, &inSurface);
}

void CLayerControl::ComposeStale() {
  if (IsEmpty(stale_) || !(flags & kComposes)) return;
  RECT area = stale_;
  stale_ = RECT{};
  Compose(area);
}

// Draws the visible children over `rect` (own coordinates) into the surface at
// `offset`, bottom first; a group's children are drawn in the group's place as
// part of the same recomposition. `first` holds while nothing has been drawn.
bool CLayerControl::DrawChildren(CLayerControl* surface, const RECT& rect, POINT offset, bool& first) {
  bool drawn = false;
  for (CLayerControl* child = firstChild_; child; child = child->newerSibling_) {
    if (!child->IsVisible()) continue;
    bool drewChild;
    if (child->IsSurface()) {
      drewChild = DrawChild(child, surface, rect, offset, first);
    } else {
      drewChild = (child->flags & kComposes) && DrawGroup(child, surface, rect, offset, first);
    }
    if (drewChild) first = false;
    drawn |= drewChild;
  }
  return drawn;
}

// A group child draws its own children in its place, within its size.
bool CLayerControl::DrawGroup(CLayerControl* group, CLayerControl* surface, const RECT& rect, POINT offset,
                              bool& first) {
  const RECT groupRect = group->GetRectInParent();
  RECT inGroup;
  if (!IntersectRect(&inGroup, &rect, &groupRect)) return false;
  OffsetRect(&inGroup, -groupRect.left, -groupRect.top);
  return group->DrawChildren(surface, inGroup, POINT{offset.x + groupRect.left, offset.y + groupRect.top}, first);
}

// One child's image over `rect` (the recomposing layer's coordinates) into the
// surface: copied when it is the first to draw there, else blended through its
// mask or its opacity with its kernel.
bool CLayerControl::DrawChild(CLayerControl* child, CLayerControl* surface, RECT rect, POINT offset, bool first) {
  // Only where the child lies: beyond its edges it neither draws nor covers.
  const RECT childRect = child->GetRectInParent();
  if (!IntersectRect(&rect, &rect, &childRect)) return false;
  child->ComposeStale();
  const POINT at{rect.left + offset.x, rect.top + offset.y};
  const POINT from{rect.left - childRect.left, rect.top - childRect.top};
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  CDIBitmap* target = surface->GetImage();
  CDIBitmap* picture = child->GetImage();
  CDIBitmap* childMask = child->GetMask();
  const bool hasMask = HasPixels(childMask, 8);
  const bool masked = !first && child->kernel && hasMask;
  const bool faded = !first && child->kernel && child->opacity != 255;
  const bool keepsCoverage = (surface->flags & kKeepsCoverage) != 0;
  if (keepsCoverage) surface->AddCoverage(child, at, from, width, height);
  if (masked) {
    const bool throughCoverage = keepsCoverage && HasPixels(surface->GetCoverage(), 8);
    const CDIBitmap* blendMask = throughCoverage ? surface->GetCoverage() : childMask;
    const POINT maskAt = throughCoverage ? at : from;
    return target->BlendMasked(target, picture, blendMask, at.x, at.y, at.x, at.y, from.x, from.y, maskAt.x, maskAt.y,
                               width, height, child->opacity, child->kernel) != 0;
  }
  if (faded)
    return target->BlendConstant(target, picture, at.x, at.y, at.x, at.y, from.x, from.y, width, height,
                                 child->opacity, child->kernel) != 0;
  return target->Copy(picture, at.x, at.y, from.x, from.y, width, height) != 0;
}

// Records in a coverage-keeping surface's mask how much the child covers, and
// puts the child's effective mask into the surface's coverage bitmap.
void CLayerControl::AddCoverage(CLayerControl* child, POINT at, POINT from, int width, int height) {
  CDIBitmap* covered = GetMask();
  const CDIBitmap* childMask = child->GetMask();
  if (!HasPixels(childMask, 8)) {
    covered->Fill(at.x, at.y, width, height, child->opacity);
    return;
  }
  CDIBitmap* effective = GetCoverage();
  if (!HasPixels(effective, 8) || effective->GetWidth() != covered->GetWidth() ||
      effective->GetHeight() != covered->GetHeight())
    effective->Create(covered->GetWidth(), covered->GetHeight(), 8);
  effective->MapTable2(childMask, covered, &FirstCoverageTable[0][0], at.x, at.y, from.x, from.y, at.x, at.y, width,
                       height);
  if (child->opacity == 255) {
    covered->MapTable2(childMask, covered, &MaximumTable[0][0], at.x, at.y, from.x, from.y, at.x, at.y, width, height);
    return;
  }
  BYTE scale[256];
  for (int v = 0; v < 256; ++v) scale[v] = static_cast<BYTE>(v * child->opacity / 256);
  CDIBitmap scaled;
  if (!scaled.Create(width, height, 8)) return;
  scaled.MapTableRow(childMask, 0, scale, 0, 0, from.x, from.y, width, height);
  covered->MapTable2(&scaled, covered, &MaximumTable[0][0], at.x, at.y, 0, 0, at.x, at.y, width, height);
}

// ---- Dirty regions ----------------------------------------------------------------------------

bool CLayerControl::IsDirty() const {
  RECT box;
  return GetRgnBox(dirty, &box) > NULLREGION;
}

int CLayerControl::MarkDirty(const RECT* rect, int flush) {
  const RECT area = rect ? *rect : GetBounds();
  if (HRGN added = IsEmpty(area) ? nullptr : CreateRectRgnIndirect(&area)) {
    CombineRgn(dirty, dirty, added, RGN_OR);
    DeleteObject(added);
  }
  int result = IsDirty() ? 1 : 0;
  if (flush) result |= Flush(1, 1);
  return result;
}

int CLayerControl::Flush(int mark, int flush) {
  if (IsForeignThread()) return static_cast<int>(CallOnOwnerThread(kFlush, &CLayerControl::Flush, mark, flush));
  if (!parentLayer_) return FlushRoot();
  if (!IsDirty()) return 0;
  CRegionData rects;
  rects.ReadRegion(dirty);
  // Emptied first: what the refresh marks anew stays for the next flush.
  SetRectRgn(dirty, 0, 0, 0, 0);
  int result = 0;
  for (DWORD i = 0; i < rects.GetCount(); ++i) result |= Invalidate(&rects.GetRects()[i], mark, flush);
  return result;
}

// The root's dirty region, in its picture's coordinates, becomes the window's
// update area where the picture shows: displaced by the root's position and
// scaled when the client area is larger or smaller than the picture.
int CLayerControl::FlushRoot() {
  if (!IsWindow(hwnd_) || !IsDirty()) return 0;
  const POINT at = GetPosition();
  if (at.x || at.y) OffsetRgn(dirty, at.x, at.y);
  RECT client;
  GetClientRect(hwnd_, &client);
  const RECT picture = GetBounds();
  if (picture.right == client.right || picture.right <= 0 || picture.bottom <= 0) {
    InvalidateRgn(hwnd_, dirty, FALSE);
  } else {
    CRegionData rects;
    rects.ReadRegion(dirty);
    const XFORM scale{static_cast<float>(client.right) / static_cast<float>(picture.right), 0, 0,
                      static_cast<float>(client.bottom) / static_cast<float>(picture.bottom), 0, 0};
    if (HRGN scaled = ExtCreateRegion(&scale, rects.GetSize(), rects.data)) {
      InvalidateRgn(hwnd_, scaled, FALSE);
      DeleteObject(scaled);
    }
  }
  SetRectRgn(dirty, 0, 0, 0, 0);
  return UpdateWindow(hwnd_) ? 1 : 0;
}

}  // namespace VRN
