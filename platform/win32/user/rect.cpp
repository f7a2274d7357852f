// Rectangle arithmetic: left and top inclusive, right and bottom exclusive.
#include <algorithm>

#include <windows.h>

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

// Null counts as empty, and so does a rectangle whose edges are reversed.
BOOL WINAPI IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

// For edges 0 and 10, 9 is inside and 10 is not, so adjoining rectangles never share a point.
BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom
             ? TRUE
             : FALSE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  // Computed apart from the result, so the result may be one of the inputs, as DrawTargetOf uses
  // it.
  const RECT common{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                    std::min(a->bottom, b->bottom)};
  // Rectangles that only touch, 0 to 10 and 10 to 20, have nothing in common; the result is then
  // zeroed, not left as it was.
  if (IsRectEmpty(&common)) return SetRectEmpty(result), FALSE;
  *result = common;
  return TRUE;
}

BOOL WINAPI UnionRect(LPRECT result, const RECT* a, const RECT* b) {
  if (!result || !a || !b) return FALSE;
  // An empty input is ignored, whatever its coordinates. Otherwise a cleared update area at
  // (0,0,0,0) would stretch the next invalidation to the origin.
  if (IsRectEmpty(a)) return IsRectEmpty(b) ? (SetRectEmpty(result), FALSE) : (*result = *b, TRUE);
  if (IsRectEmpty(b)) return *result = *a, TRUE;
  *result = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
  return TRUE;
}

// Compares edges, not areas: two empty rectangles with different coordinates are unequal, and null
// equals nothing, not even null.
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE
                                                                                                          : FALSE;
}
