// Text into DIB sections: the DC's text state and TextOutA, one character cell at a time.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/win32/gdi/font_face.h"
#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

namespace {

// The pixels of an 8- or 24-bit DIB section, addressed top-down.
struct Surface {
  BYTE* bits;
  int width;
  int height;
  std::size_t stride;
  int bytesPerPixel;
  bool bottomUp;

  BYTE* At(int x, int y) const {
    const int row = bottomUp ? height - 1 - y : y;
    return bits + stride * static_cast<std::size_t>(row) + static_cast<std::size_t>(x) * bytesPerPixel;
  }
};

std::optional<Surface> SurfaceOf(const DibSectionObject& dib) {
  const BITMAPINFOHEADER& h = dib.header;
  if (!dib.bits || (h.biBitCount != 8 && h.biBitCount != 24)) return std::nullopt;
  const Surface surface{static_cast<BYTE*>(dib.bits), h.biWidth, std::abs(h.biHeight),
                        (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4, h.biBitCount / 8,
                        h.biHeight > 0};
  if (surface.stride * static_cast<std::size_t>(surface.height) > dib.size) return std::nullopt;
  return surface;
}

// A colour as the surface stores it: an index of its colour table, or blue, green, red.
struct Ink {
  BYTE index = 0;
  BYTE bgr[3] = {};
};

bool IsDibIndex(COLORREF color) { return (color & 0xFFFF0000u) == DIBINDEX(0); }

BYTE NearestIndex(COLORREF color, const DibSectionObject& dib) {
  BYTE nearest = 0;
  long best = -1;
  for (UINT i = 0; i < dib.colorCount; ++i) {
    const RGBQUAD& c = dib.colors[i];
    const long dr = c.rgbRed - GetRValue(color), dg = c.rgbGreen - GetGValue(color), db = c.rgbBlue - GetBValue(color);
    const long distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) best = distance, nearest = static_cast<BYTE>(i);
  }
  return nearest;
}

// DIBINDEX (n) writes n itself into an 8-bit surface; a 24-bit surface has no table to index
// and takes such a colour as black.
Ink InkOf(COLORREF color, const DibSectionObject& dib, const Surface& surface) {
  Ink ink;
  if (surface.bytesPerPixel == 1)
    ink.index = IsDibIndex(color) ? LOBYTE(color) : NearestIndex(color, dib);
  else if (!IsDibIndex(color))
    ink = Ink{0, {GetBValue(color), GetGValue(color), GetRValue(color)}};
  return ink;
}

// A rectangle cut to the surface; empty when nothing of it is on the surface. Positions far
// off the surface cannot wrap around into it.
RECT Clip(const Surface& surface, long long left, long long top, int width, int height) {
  auto within = [](long long value, int limit) { return static_cast<LONG>(std::clamp<long long>(value, 0, limit)); };
  return RECT{within(left, surface.width), within(top, surface.height), within(left + width, surface.width),
              within(top + height, surface.height)};
}

void Fill(const Surface& surface, const RECT& area, const Ink& ink) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      BYTE* pixel = surface.At(x, y);
      if (surface.bytesPerPixel == 1)
        *pixel = ink.index;
      else
        pixel[0] = ink.bgr[0], pixel[1] = ink.bgr[1], pixel[2] = ink.bgr[2];
    }
}

// Coverage moves a 24-bit pixel from what lies there towards the ink; an 8-bit pixel takes the
// ink's index where the glyph covers at least half of it.
void Plot(const Surface& surface, int x, int y, BYTE coverage, const Ink& ink) {
  BYTE* pixel = surface.At(x, y);
  if (surface.bytesPerPixel == 1) {
    if (coverage >= 128) *pixel = ink.index;
    return;
  }
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<BYTE>((pixel[c] * (255 - coverage) + ink.bgr[c] * coverage + 127) / 255);
}

void DrawGlyph(const Surface& surface, const Glyph& glyph, long long left, long long top, const Ink& ink) {
  const RECT area = Clip(surface, left, top, glyph.width, glyph.rows);
  for (int y = area.top; y < area.bottom; ++y) {
    const BYTE* coverage = glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width;
    for (int x = area.left; x < area.right; ++x)
      if (const BYTE c = coverage[x - left]) Plot(surface, x, y, c, ink);
  }
}

bool IsLeadByte(BYTE b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

MemoryDcObject* TextDc(HDC dc) { return LookupGdiObjectAs<MemoryDcObject>(dc); }

}  // namespace

int WINAPI SetBkMode(HDC dc, int mode) {
  MemoryDcObject* object = TextDc(dc);
  if (!object || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = object->backgroundMode;
  object->backgroundMode = mode;
  return previous;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  MemoryDcObject* object = TextDc(dc);
  if (!object) return CLR_INVALID;
  const COLORREF previous = object->backgroundColor;
  object->backgroundColor = color;
  return previous;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  MemoryDcObject* object = TextDc(dc);
  if (!object) return CLR_INVALID;
  const COLORREF previous = object->textColor;
  object->textColor = color;
  return previous;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  MemoryDcObject* object = TextDc(dc);
  DibSectionObject* dib = SelectedDib(dc);
  if (!object || !dib || length < 0 || (length > 0 && !text)) return FALSE;
  const std::optional<Surface> surface = SurfaceOf(*dib);
  const auto* font = LookupGdiObjectAs<FontObject>(object->font ? object->font : StockFont());
  if (!surface || !font || !font->face) return FALSE;

  const FontFace& face = *font->face;
  const Ink textInk = InkOf(object->textColor, *dib, *surface);
  const Ink backgroundInk = InkOf(object->backgroundColor, *dib, *surface);
  // Palette surfaces take no shades: their glyphs stay two-level whatever the quality.
  const GlyphShades shades = (font->realised.lfQuality & ANTIALIASED_QUALITY) && surface->bytesPerPixel == 3
                                 ? GlyphShades::kGrey
                                 : GlyphShades::kTwoLevel;
  const auto* bytes = reinterpret_cast<const BYTE*>(text);
  long long pen = x;
  for (int i = 0; i < length;) {
    const bool doubleByte = IsLeadByte(bytes[i]) && i + 1 < length;
    const WORD code = doubleByte ? static_cast<WORD>(bytes[i] << 8 | bytes[i + 1]) : bytes[i];
    i += doubleByte ? 2 : 1;
    const int cellWidth = face.CellWidth() * (doubleByte ? 2 : 1);
    if (object->backgroundMode == OPAQUE)
      Fill(*surface, Clip(*surface, pen, y, cellWidth, face.CellHeight()), backgroundInk);
    const Glyph& glyph = face.GlyphOf(code, shades);
    // A face narrower or wider than the cell keeps its glyphs centred in it.
    const long long left = pen + (cellWidth - glyph.advance) / 2 + glyph.left;
    DrawGlyph(*surface, glyph, left, static_cast<long long>(y) + face.Ascent() - glyph.top, textInk);
    pen += cellWidth;
  }
  return TRUE;
}
