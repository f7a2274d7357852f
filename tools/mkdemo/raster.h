// Pictures in memory while the demo title is drawn: straight (not premultiplied)
// RGBA in floating point, and single-channel coverage masks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mkdemo {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 1.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
};

class Raster {
 public:
  Raster() = default;
  Raster(int width, int height, Color fill = {0, 0, 0, 0}) : w_(width), h_(height), px_(width * height, fill) {}

  int Width() const { return w_; }
  int Height() const { return h_; }
  // Shapes are drawn in units of 1 / zoom pixels: a zoomed raster holds a
  // larger rendering of the same drawing.
  float Zoom() const { return zoom_; }
  void SetZoom(float zoom) { zoom_ = zoom; }
  Color& At(int x, int y) { return px_[y * w_ + x]; }
  const Color& At(int x, int y) const { return px_[y * w_ + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Source-over of one colour with an extra coverage factor.
  void Blend(int x, int y, Color c, float coverage = 1.0f) {
    if (!Contains(x, y)) return;
    const float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    Color& d = At(x, y);
    const float da = d.a * (1 - sa);
    const float oa = sa + da;
    d = {(c.r * sa + d.r * da) / oa, (c.g * sa + d.g * da) / oa, (c.b * sa + d.b * da) / oa, oa};
  }

 private:
  int w_ = 0, h_ = 0;
  float zoom_ = 1;
  std::vector<Color> px_;
};

class Mask {
 public:
  Mask() = default;
  Mask(int width, int height) : w_(width), h_(height), v_(width * height, 0.0f) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  float& At(int x, int y) { return v_[y * w_ + x]; }
  float At(int x, int y) const { return v_[y * w_ + x]; }
  float Get(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ ? v_[y * w_ + x] : 0.0f; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> v_;
};

// Draws `src` over `dst` with its top-left corner at (x, y).
void Over(Raster& dst, const Raster& src, int x, int y, float opacity = 1.0f);
// Paints `color` through `mask` placed at (x, y).
void PaintMask(Raster& dst, const Mask& mask, int x, int y, Color color);
// A part of a raster; parts outside the source are transparent.
Raster Crop(const Raster& src, Box box);
// Area-averaged shrinking to the given size.
Raster Scale(const Raster& src, int width, int height);
// The raster's alpha as a mask.
Mask AlphaOf(const Raster& src);
// Box blur, three passes (close to a Gaussian of the given radius).
Mask Blur(const Mask& mask, int radius);
// Grows the mask by `radius` pixels (a round pen).
Mask Dilate(const Mask& mask, int radius);
// The mask's values multiplied into the raster's alpha.
void MultiplyAlpha(Raster& raster, const Mask& mask, int x, int y);

}  // namespace mkdemo
