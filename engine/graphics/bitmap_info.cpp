/*
 * Keeps a bitmap header and colour table in the object's own storage or at an attached address,
 * and reaches both through the one header pointer. ResetHeader and Attach choose where it leads,
 * and Init fills what it points at. Only IsValid tests that pointer for null, so it comes first
 * after an Attach.
 */
#include "engine/graphics/bitmap_info.h"

#include <algorithm>
#include <cstring>

namespace VRN {

CBitmapInfo::CBitmapInfo() : ownsHeader(1), header(nullptr) { ResetHeader(); }

void CBitmapInfo::ResetHeader() {
  ownsHeader = 1;
  // Must come before Init, which writes through header.
  header = reinterpret_cast<BITMAPINFO*>(&storage);
  Init(0, 0, 0);
}

int CBitmapInfo::Init(int width, int height, int bitCount) {
  std::memset(&storage, 0, sizeof storage);
  BITMAPINFOHEADER& h = header->bmiHeader;
  h = BITMAPINFOHEADER{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bitCount);
  h.biCompression = bitCount == 16 || bitCount == 32 ? BI_BITFIELDS : BI_RGB;
  RGBQUAD* colors = GetColors();
  // biClrUsed is 0 here, so the depth sets the count: 8 bits give greys 0 to 255, 24 bits give no
  // table.
  const int count = GetColorCount();
  for (int i = 0; i < count; ++i) {
    const BYTE v = static_cast<BYTE>(i);
    colors[i] = RGBQUAD{v, v, v, 0};
  }
  return IsValid();
}

void CBitmapInfo::Attach(BITMAPINFO* external) {
  ResetHeader();
  // Set after ResetHeader, which would point header back at the storage. The external memory is
  // not freed by this class.
  ownsHeader = 0;
  header = external;
}

int CBitmapInfo::IsValid() const {
  if (!header) return 0;
  const BITMAPINFOHEADER& h = header->bmiHeader;
  // The most negative height has no row count.
  return h.biSize == sizeof(BITMAPINFOHEADER) && h.biWidth != 0 && h.biHeight != 0 &&
         h.biHeight != INT32_MIN && h.biBitCount != 0;
}

int CBitmapInfo::GetColorCount() const {
  const BITMAPINFOHEADER& h = header->bmiHeader;
  // Capped at the 256 entries the storage has room for.
  if (h.biClrUsed) return static_cast<int>(std::min<DWORD>(h.biClrUsed, 256));
  switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

LONG CBitmapInfo::GetHeight() const {
  const LONG h = header->bmiHeader.biHeight;
  return h < 0 ? -h : h;
}

POINT CBitmapInfo::GetPlacement() const {
  return POINT{header->bmiHeader.biXPelsPerMeter, header->bmiHeader.biYPelsPerMeter};
}

void CBitmapInfo::SetPlacement(LONG x, LONG y) {
  header->bmiHeader.biXPelsPerMeter = x;
  header->bmiHeader.biYPelsPerMeter = y;
}

int CBitmapInfo::CopyColors(const CBitmapInfo* source, int first, int count) {
  if (!source || first < 0 || count <= 0) return 0;
  // With 256 colours on both sides, first 250 and count 20 give end 256, so 6 entries are copied.
  const int end = std::min({first + std::min(count, 256), source->GetColorCount(), GetColorCount()});
  if (end <= first) return 0;
  if (source != this) std::memmove(GetColors() + first, source->GetColors() + first, (end - first) * sizeof(RGBQUAD));
  return end - first;
}

}  // namespace VRN
