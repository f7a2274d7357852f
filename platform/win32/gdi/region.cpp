// Regions: exact banded rectangle lists behind HRGN handles.
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

namespace {

// The pointer leads into the table's own object, so it must not be used after that region is
// removed. A handle to another kind of object gives null, because the cast is checked at run time;
// callers test for that before touching the shape.
RegionShape* ShapeOf(HRGN region) {
  auto* object = LookupGdiObjectAs<RegionObject>(region);
  return object ? &object->shape : nullptr;
}

HRGN NewRegion(RegionShape shape) {
  auto object = std::make_unique<RegionObject>();
  object->shape = std::move(shape);
  return static_cast<HRGN>(InsertGdiObject(std::move(object)));
}

// The transformed coordinate rounded to the nearest pixel edge, halves upward.
LONG Transformed(double v, double scale, double shift) { return static_cast<LONG>(std::floor(v * scale + shift + 0.5)); }

}  // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionShape::FromRect(left, top, right, bottom));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionShape* shape = ShapeOf(region);
  if (!shape) return FALSE;
  *shape = RegionShape::FromRect(left, top, right, bottom);
  return TRUE;
}

// The destination must already be a region, and it may also be one of the sources: Combine builds
// a separate shape from both before the assignment replaces the old one.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  RegionShape* out = ShapeOf(destination);
  const RegionShape* a = ShapeOf(source1);
  if (!out || !a) return ERROR;
  // A copy reads source1 alone, so it is settled before source2 is looked up and source2 may be
  // null.
  if (mode == RGN_COPY) {
    *out = *a;
    return out->Complexity();
  }
  const RegionShape* b = ShapeOf(source2);
  // The range test needs RGN_AND to RGN_DIFF to be consecutive values. It must stay ahead of
  // Combine, which treats a mode it does not know as RGN_DIFF.
  if (!b || mode < RGN_AND || mode > RGN_DIFF) return ERROR;
  *out = RegionShape::Combine(*a, *b, mode);
  return out->Complexity();
}

int WINAPI OffsetRgn(HRGN region, int x, int y) {
  RegionShape* shape = ShapeOf(region);
  if (!shape) return ERROR;
  shape->Offset(x, y);
  return shape->Complexity();
}

// Call it with null data to learn the size, then again with a buffer. Two rectangles need 32 + 2 *
// 16 = 64 bytes; a smaller buffer gives 0 and is left untouched.
DWORD WINAPI GetRegionData(HRGN region, DWORD size, LPRGNDATA data) {
  const RegionShape* shape = ShapeOf(region);
  if (!shape) return 0;
  const std::vector<RECT> rects = shape->Rects();
  const DWORD rectBytes = static_cast<DWORD>(rects.size() * sizeof(RECT));
  const DWORD needed = sizeof(RGNDATAHEADER) + rectBytes;
  if (!data) return needed;
  if (size < needed) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = rectBytes;
  data->rdh.rcBound = shape->Bounds();
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rectBytes);
  return needed;
}

// Builds a region from rectangles in any order. A transform may scale and
// translate (the layers use it to follow a stretched window); rotation and
// shear are refused.
HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
  // The size test comes before the read of iType, so a buffer shorter than the header is never
  // read.
  if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES) return nullptr;
  const std::size_t count = data->rdh.nCount;
  // Dividing the room that is left, instead of multiplying the count, keeps a huge nCount from
  // overflowing. With size 64 there is room for (64 - 32) / 16 = 2 rectangles.
  if ((size - sizeof(RGNDATAHEADER)) / sizeof(RECT) < count) return nullptr;
  if (transform && (transform->eM12 != 0 || transform->eM21 != 0)) return nullptr;
  std::vector<RECT> rects(count);
  if (count) std::memcpy(rects.data(), data->Buffer, count * sizeof(RECT));
  // Each edge is rounded by itself, so rectangles that share an edge still share it afterwards and
  // no gap opens. At scale 1.5 an edge at 3 becomes 4.5 and lands on 5 for both neighbours.
  if (transform) {
    for (RECT& r : rects) {
      LONG left = Transformed(r.left, transform->eM11, transform->eDx);
      LONG right = Transformed(r.right, transform->eM11, transform->eDx);
      LONG top = Transformed(r.top, transform->eM22, transform->eDy);
      LONG bottom = Transformed(r.bottom, transform->eM22, transform->eDy);
      // A negative scale mirrors the rectangle; without the swaps FromRects would drop it as
      // empty.
      if (left > right) std::swap(left, right);
      if (top > bottom) std::swap(top, bottom);
      r = RECT{left, top, right, bottom};
    }
  }
  return NewRegion(RegionShape::FromRects(rects));
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  const RegionShape* shape = ShapeOf(region);
  return shape && shape->Contains(x, y);
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) {
  const RegionShape* shape = ShapeOf(region);
  if (!shape || !rect) return ERROR;
  *rect = shape->Bounds();
  return shape->Complexity();
}

BOOL WINAPI EqualRgn(HRGN region1, HRGN region2) {
  const RegionShape* a = ShapeOf(region1);
  const RegionShape* b = ShapeOf(region2);
  return a && b && *a == *b;
}
