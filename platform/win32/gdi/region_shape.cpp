/*
 * Builds, combines and queries regions held as horizontal bands. FromRects and Combine follow one
 * plan: they sort all tops and bottoms and remove duplicates, so no edge falls inside the strip
 * between two neighbouring values, then work out the spans of each strip and pass them to
 * AppendBand. AppendBand needs the strips from top to bottom and joins equal neighbours, which
 * keeps the form unique for operator==. The queries depend on that order and on every band having
 * at least one span.
 */
#include "platform/win32/gdi/region_shape.h"

#include <algorithm>
#include <utility>

namespace win32 {
namespace {

bool Keeps(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    default: return inA && !inB;  // RGN_DIFF
  }
}

// Combines two span lists by sweeping over all their edges.
std::vector<LONG> CombineSpans(const std::vector<LONG>& a, const std::vector<LONG>& b, int mode) {
  std::vector<LONG> out;
  std::size_t i = 0, j = 0;
  bool inA = false, inB = false, inside = false;
  // Under RGN_XOR, {0, 10} and {5, 15} give {0, 5, 10, 15}: the result flips at every edge. Both
  // lists end outside, and no mode keeps a point that is in neither, so the output always has an
  // even number of edges.
  while (i < a.size() || j < b.size()) {
    LONG x;
    if (j >= b.size() || (i < a.size() && a[i] <= b[j])) {
      x = a[i];
    } else {
      x = b[j];
    }
    // Every edge at this x toggles its own list before the result is tested.
    while (i < a.size() && a[i] == x) {
      inA = !inA;
      ++i;
    }
    while (j < b.size() && b[j] == x) {
      inB = !inB;
      ++j;
    }
    const bool now = Keeps(mode, inA, inB);
    // An edge is written only where the result changes. Under RGN_OR, {0, 5} and {5, 9} both
    // toggle at 5, the result stays inside, and {0, 9} comes out as one span.
    if (now != inside) {
      out.push_back(x);
      inside = now;
    }
  }
  return out;
}

const std::vector<LONG> kNoSpans;

}  // namespace

RegionShape RegionShape::FromRect(LONG left, LONG top, LONG right, LONG bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RegionShape shape;
  if (left < right && top < bottom) shape.bands_.push_back({top, bottom, {left, right}});
  return shape;
}

RegionShape RegionShape::FromRects(const std::vector<RECT>& rects) {
  std::vector<RECT> live;
  std::vector<LONG> ys;
  for (const RECT& r : rects) {
    // Inverted rectangles are dropped here along with empty ones, whereas FromRect swaps their
    // sides.
    if (r.left >= r.right || r.top >= r.bottom) continue;
    live.push_back(r);
    ys.push_back(r.top);
    ys.push_back(r.bottom);
  }
  std::sort(live.begin(), live.end(), [](const RECT& p, const RECT& q) { return p.top < q.top; });
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  RegionShape shape;
  // Holds the rectangles that cover the current strip. The pointers stay valid because live is
  // neither sorted nor grown from here on.
  std::vector<const RECT*> active;
  std::vector<std::pair<LONG, LONG>> spans;
  std::size_t next = 0;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    const LONG y0 = ys[k], y1 = ys[k + 1];
    std::erase_if(active, [y0](const RECT* r) { return r->bottom <= y0; });
    while (next < live.size() && live[next].top <= y0) active.push_back(&live[next++]);
    // A strip that nothing covers adds no band, and the gap it leaves keeps AppendBand from
    // joining the bands on either side.
    if (active.empty()) continue;
    spans.clear();
    for (const RECT* r : active) spans.emplace_back(r->left, r->right);
    std::sort(spans.begin(), spans.end());
    std::vector<LONG> edges;
    for (const auto& [l, r] : spans) {
      // Testing with <= joins touching spans as well as overlapping ones, and max keeps a nested
      // span from shortening the outer one: (0, 10), (2, 5), (10, 12) become {0, 12}.
      if (!edges.empty() && l <= edges.back()) {
        edges.back() = std::max(edges.back(), r);
      } else {
        edges.push_back(l);
        edges.push_back(r);
      }
    }
    shape.AppendBand(y0, y1, std::move(edges));
  }
  return shape;
}

RegionShape RegionShape::Combine(const RegionShape& a, const RegionShape& b, int mode) {
  std::vector<LONG> ys;
  for (const RegionShape* s : {&a, &b}) {
    for (const Band& band : s->bands_) {
      ys.push_back(band.top);
      ys.push_back(band.bottom);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  RegionShape shape;
  // Both indexes only move forward, since strips and bands run downward alike. Each stops at the
  // first band that ends below y0, which covers the strip if it has also begun by then.
  std::size_t ia = 0, ib = 0;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    const LONG y0 = ys[k], y1 = ys[k + 1];
    while (ia < a.bands_.size() && a.bands_[ia].bottom <= y0) ++ia;
    while (ib < b.bands_.size() && b.bands_[ib].bottom <= y0) ++ib;
    const bool hasA = ia < a.bands_.size() && a.bands_[ia].top <= y0;
    const bool hasB = ib < b.bands_.size() && b.bands_[ib].top <= y0;
    std::vector<LONG> edges =
        CombineSpans(hasA ? a.bands_[ia].edges : kNoSpans, hasB ? b.bands_[ib].edges : kNoSpans, mode);
    if (!edges.empty()) shape.AppendBand(y0, y1, std::move(edges));
  }
  return shape;
}

void RegionShape::AppendBand(LONG top, LONG bottom, std::vector<LONG>&& edges) {
  // Rectangles (0, 0, 10, 5) and (0, 5, 10, 9) thus end as a single band from 0 to 9, and
  // Complexity reports SIMPLEREGION.
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().edges == edges) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(edges)});
}

void RegionShape::Offset(LONG dx, LONG dy) {
  // Moving every edge by the same amount keeps the order, the gaps and the span widths, so the
  // bands need no new merging.
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
    for (LONG& x : band.edges) x += dx;
  }
}

bool RegionShape::Contains(LONG x, LONG y) const {
  for (const Band& band : bands_) {
    // Bands are sorted, so a y above this one lies in a gap or above the region, and later bands
    // cannot hold it. The spans below are searched in the same way.
    if (y < band.top) return false;
    if (y >= band.bottom) continue;
    for (std::size_t i = 0; i < band.edges.size(); i += 2) {
      if (x < band.edges[i]) return false;
      if (x < band.edges[i + 1]) return true;
    }
    return false;
  }
  return false;
}

RECT RegionShape::Bounds() const {
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  RECT box{bands_.front().edges.front(), bands_.front().top, bands_.front().edges.back(), bands_.back().bottom};
  for (const Band& band : bands_) {
    box.left = std::min(box.left, band.edges.front());
    box.right = std::max(box.right, band.edges.back());
  }
  return box;
}

int RegionShape::Complexity() const {
  if (bands_.empty()) return NULLREGION;
  return RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::size_t RegionShape::RectCount() const {
  std::size_t n = 0;
  for (const Band& band : bands_) n += band.edges.size() / 2;
  return n;
}

std::vector<RECT> RegionShape::Rects() const {
  std::vector<RECT> rects;
  rects.reserve(RectCount());
  for (const Band& band : bands_) {
    for (std::size_t i = 0; i < band.edges.size(); i += 2)
      rects.push_back(RECT{band.edges[i], band.top, band.edges[i + 1], band.bottom});
  }
  return rects;
}

}  // namespace win32
