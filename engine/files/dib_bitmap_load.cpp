// Loading a picture from bytes: a BMP file, a packed DIB, or a PSD document.
// Beside the PSD reader, which decodes into bitmaps, so graphics needs no files.
#include <climits>
#include <cstring>

#include "engine/files/file_map.h"
#include "engine/files/psd.h"
#include "engine/graphics/dib_bitmap.h"

namespace VRN {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t LittleU32(const BYTE* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// A DIB whose header sits at headerAt, checked against the bytes there are.
// pixelsAt is the pixels' offset, or 0 for a packed DIB (after the colour table).
bool ReadDib(const BYTE* image, std::size_t size, std::size_t headerAt, std::size_t pixelsAt, CDIBitmap& source) {
  if (size < headerAt || size - headerAt < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, image + headerAt, sizeof h);  // the header need not be aligned in the file
  source.header->bmiHeader = h;
  // Compressed pixels have no decoder; rows are taken as they are stored.
  if (!source.CBitmapInfo::IsValid() || h.biWidth < 0 || h.biClrUsed > 256 || h.biCompression != BI_RGB)
    return false;
  const std::size_t colors = static_cast<std::size_t>(source.GetColorCount());
  const std::size_t tableAt = headerAt + sizeof h;
  if ((size - tableAt) / sizeof(RGBQUAD) < colors) return false;
  std::memcpy(source.GetColors(), image + tableAt, colors * sizeof(RGBQUAD));
  if (pixelsAt == 0) pixelsAt = tableAt + colors * sizeof(RGBQUAD);
  const std::uint64_t pixelBytes = std::uint64_t{source.GetStride()} * static_cast<std::uint64_t>(source.GetHeight());
  if (pixelsAt > size || pixelBytes > size - pixelsAt) return false;
  source.ownsBits = 0;
  source.bits = const_cast<BYTE*>(image + pixelsAt);
  return true;
}

bool FindDib(const BYTE* image, std::size_t size, CDIBitmap& source) {
  if (size >= kFileHeaderSize && image[0] == 'B' && image[1] == 'M')
    return ReadDib(image, size, kFileHeaderSize, LittleU32(image + 10), source);
  return ReadDib(image, size, 0, 0, source);
}

bool FitsInt(std::int64_t v) { return v > 0 && v <= INT_MAX; }

}  // namespace

int CDIBitmap::LoadImage(int create, const void* image, std::size_t size, INT_PTR layer, INT_PTR channel, int x,
                         int y, int keepPlacement) {
  if (!image) return 0;
  const BYTE* bytes = static_cast<const BYTE*>(image);
  CDIBitmap source;
  bool loaded;
  if (FindDib(bytes, size, source)) {
    const POINT at = keepPlacement ? source.GetPlacement() : POINT{0, 0};
    const std::int64_t width = std::int64_t{source.GetWidth()} + at.x + x;
    const std::int64_t height = std::int64_t{source.GetHeight()} + at.y + y;
    loaded = !create || (FitsInt(width) && FitsInt(height) &&
                         Create(static_cast<int>(width), static_cast<int>(height), source.GetBitCount()));
    if (loaded) {
      Copy(&source, static_cast<int>(std::int64_t{x} + at.x), static_cast<int>(std::int64_t{y} + at.y), 0, 0,
           source.GetWidth(), source.GetHeight());
      CopyColors(&source, 0, 256);
      if (!keepPlacement) SetPlacement(source.GetPlacement().x, source.GetPlacement().y);
    }
    source.bits = nullptr;
  } else {
    loaded = PsdLoadImage(image, size, this, create, layer, channel, x, y, keepPlacement);
  }
  if (create && !loaded) Destroy();
  return loaded && IsValid();
}

int CDIBitmap::LoadImageFile(int create, LPCSTR path, INT_PTR layer, INT_PTR channel, int x, int y,
                             int keepPlacement) {
  CFileMap file;
  const void* image = file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  const int loaded = LoadImage(create, image, file.GetDataSize(), layer, channel, x, y, keepPlacement);
  file.Close();
  return loaded;
}

}  // namespace VRN
