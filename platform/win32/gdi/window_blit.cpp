// Blits from a memory DC's DIB section to a window: the window's part of its
// top-level framebuffer, clipped to the DC and to the window's ancestors.
#include <algorithm>
#include <cstdlib>

#include "platform/win32/gdi/window_dc.h"
#include "platform/win32/user/window_pixels.h"

using namespace win32;

namespace {

// Reads pixels of a DIB section in top-down coordinates as 0x00RRGGBB.
class DibReader {
 public:
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes. The reader keeps a reference, so the bitmap must outlive it.
  explicit DibReader(const DibSectionObject& dib)
      : dib_(dib),
        width_(dib.header.biWidth),
        height_(std::abs(dib.header.biHeight)),
        stride_((static_cast<std::size_t>(dib.header.biWidth) * dib.header.biBitCount + 31) / 32 * 4) {}

  // Must hold before At or CopyRow is called, as neither checks its coordinates or the pixel
  // pointer. The size test makes sure that the last row still ends within the bitmap's memory.
  bool IsReadable() const {
    const WORD bits = dib_.header.biBitCount;
    return dib_.bits && width_ > 0 && height_ > 0 && stride_ * static_cast<std::size_t>(height_) <= dib_.size &&
           (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  std::uint32_t At(int x, int y) const { return At(Line(y), x); }

  // `count` pixels of row y from column x on; the unscaled blit's path.
  void CopyRow(int x, int y, int count, std::uint32_t* out) const {
    const BYTE* line = Line(y);
    const int bytes = dib_.header.biBitCount / 8;
    // Formats below 24 bits need unpacking or a palette lookup for each pixel. The wider ones are
    // read straight through, stepping over the fourth byte of a 32-bit pixel.
    if (bytes < 3) {
      for (int i = 0; i < count; ++i) out[i] = At(line, x + i);
      return;
    }
    for (const BYTE* p = line + static_cast<std::size_t>(x) * bytes; count-- > 0; p += bytes)
      *out++ = (p[2] << 16) | (p[1] << 8) | p[0];
  }

 private:
  const BYTE* Line(int y) const {
    // A positive height means the bottom row is stored first: with 10 rows, y = 0 reads stored row
    // 9.
    const int row = dib_.header.biHeight > 0 ? height_ - 1 - y : y;
    return static_cast<const BYTE*>(dib_.bits) + stride_ * static_cast<std::size_t>(row);
  }
  std::uint32_t At(const BYTE* line, int x) const {
    switch (dib_.header.biBitCount) {
      case 32:
      case 24: {
        const BYTE* p = line + static_cast<std::size_t>(x) * (dib_.header.biBitCount / 8);
        return (p[2] << 16) | (p[1] << 8) | p[0];
      }
      case 16: {
        // The low byte comes first. Each channel has five bits, with red highest, and the top bit
        // is dropped by the mask in Expand5.
        const unsigned v = line[x * 2] | (line[x * 2 + 1] << 8);
        return (Expand5(v >> 10) << 16) | (Expand5(v >> 5) << 8) | Expand5(v);
      }
      default: return Palette(Index(line, x));
    }
  }

  // Scales 0..31 to 0..255, rounding to nearest: 31 gives 255 and 16 gives 4095 / 31 = 132.
  static unsigned Expand5(unsigned v) { return ((v & 31) * 255 + 15) / 31; }

  unsigned Index(const BYTE* line, int x) const {
    const int bits = dib_.header.biBitCount;
    const int perByte = 8 / bits;
    // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 0 shifts by 4 and x
    // = 1 by 0; at 8 bits the shift is always 0.
    const int shift = (perByte - 1 - x % perByte) * bits;
    return (line[x / perByte] >> shift) & ((1u << bits) - 1);
  }
  std::uint32_t Palette(unsigned index) const {
    if (index >= 256) return 0;
    const RGBQUAD& c = dib_.colors[index];
    return (c.rgbRed << 16) | (c.rgbGreen << 8) | c.rgbBlue;
  }

  const DibSectionObject& dib_;
  int width_;
  int height_;
  std::size_t stride_;
};

const DibSectionObject* SourceBitmap(HDC source) {
  auto* dc = LookupGdiObjectAs<MemoryDcObject>(source);
  return dc ? LookupGdiObjectAs<DibSectionObject>(dc->bitmap) : nullptr;
}

BOOL Blit(HDC destination, const RECT& to, HDC source, const RECT& from, DWORD rop) {
  auto* dc = LookupGdiObjectAs<WindowDcObject>(destination);
  const DibSectionObject* bitmap = SourceBitmap(source);
  if (rop != SRCCOPY || !dc || !bitmap) return FALSE;
  const int toWidth = to.right - to.left, toHeight = to.bottom - to.top;
  const int fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
  // Zero and negative extents are refused, so there are no mirrored blits, and the divisions by
  // toHeight and toWidth below cannot be by zero.
  if (toWidth <= 0 || toHeight <= 0 || fromWidth <= 0 || fromHeight <= 0) return FALSE;
  const DibReader reader(*bitmap);
  const auto target = user::DrawTargetOf(dc->window);
  if (!reader.IsReadable() || !target) return FALSE;
  RECT area;
  // Having nothing visible to draw counts as success. It returns before drawn is set, so this call
  // alone does not make ReleaseDC present the window.
  if (!IntersectRect(&area, &to, &dc->clip) || !IntersectRect(&area, &area, &target->visible)) return TRUE;
  user::Framebuffer& framebuffer = *target->framebuffer;
  // Held until the function returns, so the whole copy happens under one lock of the framebuffer,
  // which other DCs may share.
  std::lock_guard guard(framebuffer.lock);
  for (int y = area.top; y < area.bottom; ++y) {
    const int row = y + target->origin.y;
    // Takes the nearest source row at or above the exact position: stretching 2 rows to 4 reads
    // rows 0, 0, 1, 1. The product is formed in 64 bits so that large extents cannot overflow it.
    const int sourceY = from.top + static_cast<int>(static_cast<long long>(y - to.top) * fromHeight / toHeight);
    if (row < 0 || row >= framebuffer.height || sourceY < 0 || sourceY >= reader.Height()) continue;
    std::uint32_t* line = framebuffer.pixels.data() + static_cast<std::size_t>(row) * framebuffer.width;
    if (fromWidth == toWidth) {
      // Unscaled: the columns that lie in both the framebuffer and the source, in one run.
      const int shift = from.left - to.left;
      // Adding shift to a window column gives its source column. With to.left = 10, from.left = 0
      // and a source 50 wide, shift is -10, so the source limits the run to columns 10 up to 60,
      // before the area and framebuffer limits narrow it further.
      const int first = std::max({area.left, -target->origin.x, -shift});
      const int last = std::min({area.right, framebuffer.width - target->origin.x, reader.Width() - shift});
      if (first < last) reader.CopyRow(first + shift, sourceY, last - first, line + first + target->origin.x);
      continue;
    }
    for (int x = area.left; x < area.right; ++x) {
      const int column = x + target->origin.x;
      const int sourceX = from.left + static_cast<int>(static_cast<long long>(x - to.left) * fromWidth / toWidth);
      // Scaled columns have no single run to cut beforehand, so each is tested; those outside the
      // source leave the framebuffer as it was.
      if (column < 0 || column >= framebuffer.width || sourceX < 0 || sourceX >= reader.Width()) continue;
      line[column] = reader.At(sourceX, sourceY);
    }
  }
  dc->drawn = true;
  return TRUE;
}

}  // namespace

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop) {
  return Blit(destination, RECT{x, y, x + width, y + height}, source,
              RECT{sourceX, sourceY, sourceX + width, sourceY + height}, rop);
}

BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop) {
  return Blit(destination, RECT{x, y, x + width, y + height}, source,
              RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, rop);
}
