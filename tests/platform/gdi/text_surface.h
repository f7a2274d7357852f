// An 8- or 24-bit DIB section in a memory DC, with a grey colour table, to draw text into,
// and the fonts the tests draw with.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

// "ＭＳ ゴシック" at a cell of height × width, as the program asks for it.
inline LOGFONTA GothicFont(int height, int width, BYTE quality = DEFAULT_QUALITY, const char* face = "ＭＳ ゴシック") {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = quality;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

class TextSurface {
 public:
  // A negative height stores the rows top-down.
  TextSurface(int width, int height, int bitCount, BYTE fill)
      : width_(width), height_(height), bytesPerPixel_(bitCount / 8), stride_((width * bitCount + 31) / 32 * 4) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[256];
    } info{};
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitCount), BI_RGB,
                                   0, 0, 0, 0, 0};
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<BYTE*>(bits);
    std::memset(bits_, fill, static_cast<std::size_t>(stride_) * std::abs(height));
    dc_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
  }
  ~TextSurface() {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (font_) DeleteObject(font_);
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  TextSurface(const TextSurface&) = delete;
  TextSurface& operator=(const TextSurface&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return std::abs(height_); }

  // Selects a font made from the description; the surface deletes it.
  bool UseFont(const LOGFONTA& description) {
    font_ = CreateFontIndirectA(&description);
    if (!font_) return false;
    oldFont_ = SelectObject(dc_, font_);
    return true;
  }

  // Blue, green, red or the index at (x, y), top-down.
  const BYTE* At(int x, int y) const {
    const int row = height_ > 0 ? height_ - 1 - y : y;
    return bits_ + row * stride_ + x * bytesPerPixel_;
  }

 private:
  int width_;
  int height_;
  int bytesPerPixel_;
  int stride_;
  BYTE* bits_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

}  // namespace testing_support
