// DIB sections: pixels the program writes directly and GDI can blit.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

namespace {

bool SupportedFormat(const BITMAPINFOHEADER& h) {
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 24: return h.biCompression == BI_RGB;
    case 16: case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
  }
}

// Number of palette entries: a biClrUsed of 0 means the full table, and larger values are cut to
// it. At 4 bits, 0 and 300 both give 16, while 10 stays 10. Above 8 bits there is no palette.
UINT ColorCountOf(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const UINT full = 1u << h.biBitCount;
  return h.biClrUsed ? std::min<UINT>(h.biClrUsed, full) : full;
}

}  // namespace

HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1 ||
      !SupportedFormat(h))
    return nullptr;
  // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, which round up to 3
  // units or 12 bytes. The largest LONG width and height still fit the 64-bit product, so the size
  // test below sees the true size.
  const std::uint64_t stride = (static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  // A negative height marks a top-down bitmap. It is widened before negation because the most
  // negative LONG has no positive counterpart, and the stored header keeps the sign.
  const std::uint64_t rows = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  const std::uint64_t size = stride * rows;
  if (size > (std::uint64_t{1} << 31)) return nullptr;

  auto dib = std::make_unique<DibSectionObject>();
  // MEM_COMMIT with a null address reserves the range as well, and the pages arrive zeroed. The
  // object owns them from here on and its destructor releases them.
  dib->bits = VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (!dib->bits) return nullptr;
  dib->size = size;
  dib->header = h;
  dib->header.biSize = sizeof(BITMAPINFOHEADER);
  dib->header.biSizeImage = static_cast<DWORD>(size);
  dib->colorCount = ColorCountOf(h);
  std::memcpy(dib->colors, info->bmiColors, dib->colorCount * sizeof(RGBQUAD));
  // Taken now because the move below empties dib.
  void* pixels = dib->bits;
  HBITMAP handle = static_cast<HBITMAP>(InsertGdiObject(std::move(dib)));
  if (bits) *bits = pixels;
  return handle;
}

UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  DibSectionObject* dib = SelectedDib(dc);
  if (!dib || !colors || start >= dib->colorCount) return 0;
  // start is below colorCount by now, so the subtraction cannot wrap. With 16 colours, start 10
  // and count 20 copy 6 entries, and the return value tells the caller so.
  const UINT n = std::min(count, dib->colorCount - start);
  std::memcpy(dib->colors + start, colors, n * sizeof(RGBQUAD));
  return n;
}

UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  DibSectionObject* dib = SelectedDib(dc);
  if (!dib || !colors || start >= dib->colorCount) return 0;
  const UINT n = std::min(count, dib->colorCount - start);
  std::memcpy(colors, dib->colors + start, n * sizeof(RGBQUAD));
  return n;
}
