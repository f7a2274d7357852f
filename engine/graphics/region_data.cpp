/*
 * Keeps a growable rectangle array behind an RGNDATAHEADER. The header's nRgnSize serves as the
 * capacity in bytes and nCount as the number in use, so Reserve changes the first and SetCount the
 * second, along with the bound. Append, ReadRegion and FromBitmap reserve room before they write.
 */
#include "engine/graphics/region_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VRN {

CRegionData::~CRegionData() { Release(); }

void CRegionData::Release() {
  if (owns) std::free(data);
  owns = 1;
  data = nullptr;
}

DWORD CRegionData::Reserve(DWORD count) {
  count = std::max<DWORD>(count, 1);
  // Each RECT takes 16 bytes, so an nRgnSize of 160 means room for 10.
  const DWORD capacity = data ? data->rdh.nRgnSize / sizeof(RECT) : 0;
  if (data && capacity >= count) return capacity;
  // Keeps the total size of header and rectangles within a DWORD.
  if (count > (0xFFFFFFFFu - sizeof(RGNDATAHEADER)) / sizeof(RECT)) return 0;
  const std::size_t bytes = sizeof(RGNDATAHEADER) + static_cast<std::size_t>(count) * sizeof(RECT);
  auto* grown = static_cast<RGNDATA*>(std::calloc(1, bytes));
  if (!grown) return 0;
  if (data) {
    // Copies the header too, so nCount and the bound survive the growth.
    std::memcpy(grown, data, sizeof(RGNDATAHEADER) + capacity * sizeof(RECT));
  } else {
    grown->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 0, 0, RECT{0, 0, 0, 0}};
  }
  grown->rdh.nRgnSize = count * sizeof(RECT);
  Release();
  data = grown;
  return count;
}

void CRegionData::SetCount(DWORD count) {
  if (!data) return;
  data->rdh.nCount = count;
  // The bound always includes the origin.
  RECT bound{0, 0, 0, 0};
  const RECT* rects = GetRects();
  for (DWORD i = 0; i < count; ++i) {
    bound.left = std::min(bound.left, rects[i].left);
    bound.top = std::min(bound.top, rects[i].top);
    bound.right = std::max(bound.right, rects[i].right);
    bound.bottom = std::max(bound.bottom, rects[i].bottom);
  }
  data->rdh.rcBound = bound;
}

DWORD CRegionData::Append(const RECT* rects, DWORD n) {
  const DWORD count = GetCount();
  if (n > 0xFFFFFFFFu - count || !Reserve(count + n)) return 0;
  if (n) std::memcpy(GetRects() + count, rects, n * sizeof(RECT));
  SetCount(count + n);
  return count + n;
}

DWORD CRegionData::ReadRegion(HRGN region) {
  // The first call, without a buffer, just asks for the size needed.
  const DWORD size = GetRegionData(region, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) {
    if (data) SetCount(0);
    return 0;
  }
  const DWORD capacity = Reserve(static_cast<DWORD>((size - sizeof(RGNDATAHEADER)) / sizeof(RECT)));
  if (!capacity || !GetRegionData(region, sizeof(RGNDATAHEADER) + capacity * sizeof(RECT), data)) {
    if (data) SetCount(0);
    return 0;
  }
  // GetRegionData has overwritten the header, so the real capacity is put back for the next
  // Reserve.
  data->rdh.nRgnSize = capacity * sizeof(RECT);
  return GetCount();
}

namespace {

// The run boundaries of one mask row: start, end, start, end, ...
int RowRuns(const BYTE* row, int width, int* runs) {
  int n = 0;
  bool inside = false;
  for (int x = 0; x < width; ++x) {
    // Ends are exclusive: the row 0 5 5 0 7 gives 1, 3, 4, 5, the last one from the run closed at
    // the row's width.
    if ((row[x] != 0) != inside) {
      runs[n++] = x;
      inside = !inside;
    }
  }
  if (inside) runs[n++] = width;
  return n;
}

// Walks the mask row by row and reports each new rectangle; a row whose runs
// equal those of the row above extends that row's rectangles instead.
template <class OnRect, class OnExtend>
void WalkRuns(const CDIBitmap* mask, OnRect onRect, OnExtend onExtend) {
  const int width = mask->GetWidth(), height = mask->GetHeight();
  // Alternating pixels give the most boundaries, width + 1: the row 1 0 1 yields 0, 1, 2, 3.
  std::vector<int> current(width + 1), previous(width + 1);
  // No row has -1 boundaries, so the first row is always reported as new.
  int previousCount = -1;
  for (int y = 0; y < height; ++y) {
    const int count = RowRuns(mask->GetPixelAddress(0, y), width, current.data());
    if (count == previousCount && std::equal(current.begin(), current.begin() + count, previous.begin())) {
      // Equal runs leave previous valid, so no swap is needed. An empty row does replace it, so
      // the same runs below a gap start new rectangles.
      onExtend(count / 2);
      continue;
    }
    for (int i = 0; i < count; i += 2) onRect(RECT{current[i], y, current[i + 1], y + 1});
    std::swap(current, previous);
    previousCount = count;
  }
}

}  // namespace

DWORD CRegionData::FromBitmap(const CDIBitmap* mask) {
  // A refused mask leaves the list as it was, whereas a mask of zeros empties it; both return 0.
  if (!mask || !mask->IsValid() || mask->GetBitCount() != 8 || mask->GetWidth() <= 0) return 0;
  DWORD count = 0;
  // The first walk just counts, so that the second can write without growing the array.
  WalkRuns(mask, [&count](const RECT&) { ++count; }, [](int) {});
  if (!Reserve(count)) return 0;
  RECT* rects = GetRects();
  DWORD written = 0;
  WalkRuns(
      mask, [&](const RECT& r) { rects[written++] = r; },
      [&](int lastRects) {
        // The rectangles of the row above are the last ones written, so counting back from the end
        // finds them.
        for (int i = 1; i <= lastRects; ++i) ++rects[written - i].bottom;
      });
  SetCount(written);
  return written;
}

}  // namespace VRN
