/*
 * Builds one picture from a run of PSD layers, each loaded into a child layer of its own. LoadPSD
 * clears the previous state, and Compose then picks the run, loads the parts, sizes a shared
 * surface to their placements and draws them into it. The order matters: the box is measured from
 * loaded parts, and they are shifted to its origin before drawing. A failing step just returns;
 * LoadPSD does the cleanup.
 */
#include "engine/layers/layer_control_compositor.h"

#include <algorithm>
#include <new>

namespace VRN {
namespace {

RECT RecordRect(const PsdLayerInfo& record) {
  return RECT{record.left, record.top, record.left + record.width, record.top + record.height};
}

RECT PlacedRect(const CDIBitmap& bitmap) {
  const POINT at = bitmap.GetPlacement();
  return RECT{at.x, at.y, at.x + bitmap.GetWidth(), at.y + bitmap.GetHeight()};
}

void Translate(CDIBitmap& bitmap, LONG dx, LONG dy) {
  const POINT at = bitmap.GetPlacement();
  bitmap.SetPlacement(at.x + dx, at.y + dy);
}

// Layers from `first` up to the next clipping base, or to the last layer.
int CountUpToClippingBase(const void* psd, std::size_t size, int first, int layerCount) {
  // The layer at first counts whatever its own record says, so the result is at least 1. With
  // first 2 and the next base at 5, the result is 3.
  int end = first + 1;
  PsdLayerInfo record;
  while (end < layerCount && PsdGetLayerInfo(psd, size, &record, end) && record.clippedCount == 0) ++end;
  return end - first;
}

}  // namespace

int CLayerControlCompositor::ResolveFirst(const void* psd, std::size_t size, INT_PTR first) {
  if (first == PSD_NONE) return 0;
  // One integer carries both kinds of selector: values from kFirstChildName up are read as the
  // address of a name, smaller ones as an index.
  if (first >= kFirstChildName) {
    const int index = PsdFindLayer(psd, size, reinterpret_cast<const char*>(first));
    return index == PSD_NONE ? -1 : index;
  }
  return first < 0 ? -1 : static_cast<int>(first);
}

CLayerControlCompositor::~CLayerControlCompositor() {
  DetachLayer();
  Clear();
}

CLayerControl* CLayerControlCompositor::GetPartLayer(int index) const {
  return index >= 0 && index < partLayerCount ? &partLayers[index] : nullptr;
}

void CLayerControlCompositor::Clear() {
  // First, so that hiding the picture is not animated.
  StopAnimation();
  partLayers.reset();
  partLayerCount = 0;
  Reset();
  coverage.Destroy();
}

int CLayerControlCompositor::LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count) {
  Clear();
  if (Compose(psd, size, first, count)) return 1;
  Clear();
  return 0;
}

int CLayerControlCompositor::Compose(const void* psd, std::size_t size, INT_PTR first, int count) {
  const int index = ResolveFirst(psd, size, first);
  PsdImageInfo info;
  PsdLayerInfo base;
  if (index < 0 || !PsdGetImageInfo(psd, size, &info) || !PsdGetLayerInfo(psd, size, &base, index)) return 0;

  // A clipping base is not a part: it gives the box its shape, its clipped layers the looks.
  const bool clippingBase = base.clippedCount > 0;
  const int start = clippingBase ? index + 1 : index;
  // An explicit count includes the clipping base: a base at 3 with count 5 gives 4 parts starting
  // at 4. The clamp below cuts that to 2 when the document has 6 layers.
  int parts = count;
  if (count == kAutomaticCount)
    parts = clippingBase ? base.clippedCount : CountUpToClippingBase(psd, size, index, info.layerCount);
  else if (clippingBase)
    parts = count - 1;
  parts = std::clamp(parts, 0, std::max(info.layerCount - start, 0));
  if (!CreatePartLayers(psd, size, start, parts)) return 0;

  // UnionRect ignores empty rectangles, so without a base the box is exactly the parts' bounds;
  // with no parts either, it stays empty and CreateSurface refuses it.
  RECT box = clippingBase ? RecordRect(base) : RECT{};
  for (int i = 0; i < partLayerCount; ++i) {
    const RECT part = PlacedRect(*partLayers[i].GetImage());
    UnionRect(&box, &box, &part);
  }
  if (!CreateSurface(box)) return 0;
  // Set before drawing, because only then does recomposing zero the mask and record the parts'
  // coverage in it.
  ChangeFlags(kKeepsCoverage, 0);
  Recompose(nullptr, 0, 1);
  return 1;
}

bool CLayerControlCompositor::CreatePartLayers(const void* psd, std::size_t size, int first, int count) {
  partLayers.reset(new (std::nothrow) CLayerControl[count]);
  if (!partLayers) return false;
  partLayerCount = count;
  for (int i = 0; i < count; ++i) {
    CLayerControl& part = partLayers[i];
    if (!part.LoadLayer(psd, size, first + i)) return false;
    // Parts take no window messages and stay unbound: they run on whichever thread loads them.
    part.Disable();
    part.Show(1, 1, 1, 1);
    AddLayer(&part);
  }
  return true;
}

bool CLayerControlCompositor::CreateSurface(RECT box) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return false;
  if (!image.Create(width, height, 24) || !mask.Create(width, height, 8) || !coverage.Create(width, height, 8))
    return false;
  for (CDIBitmap* bitmap : {&image, &mask, &coverage}) bitmap->SetPlacement(box.left, box.top);
  for (int i = 0; i < partLayerCount; ++i) {
    // From document to box coordinates: with the box at 100, a part at 130 moves to 30.
    Translate(*partLayers[i].GetImage(), -box.left, -box.top);
    if (partLayers[i].GetMask()->IsValid()) Translate(*partLayers[i].GetMask(), -box.left, -box.top);
  }
  return true;
}

}  // namespace VRN
