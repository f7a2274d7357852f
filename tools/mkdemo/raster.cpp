/*
 * Pixel operations on rasters and coverage masks: compositing, cropping, shrinking, blurring and
 * growing. Drawing goes through Raster::Blend, which drops pixels outside the target, while mask
 * filters read through Mask::Get, which gives 0 outside, so offsets and filter windows may cross
 * the edges.
 */
#include "tools/mkdemo/raster.h"

#include <cmath>

namespace mkdemo {

void Over(Raster& dst, const Raster& src, int x, int y, float opacity) {
  for (int sy = 0; sy < src.Height(); ++sy)
    for (int sx = 0; sx < src.Width(); ++sx) dst.Blend(x + sx, y + sy, src.At(sx, sy), opacity);
}

void PaintMask(Raster& dst, const Mask& mask, int x, int y, Color color) {
  for (int my = 0; my < mask.Height(); ++my)
    for (int mx = 0; mx < mask.Width(); ++mx)
      if (mask.At(mx, my) > 0) dst.Blend(x + mx, y + my, color, mask.At(mx, my));
}

Raster Crop(const Raster& src, Box box) {
  Raster out(box.width, box.height);
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (src.Contains(box.left + x, box.top + y)) out.At(x, y) = src.At(box.left + x, box.top + y);
  return out;
}

Raster Scale(const Raster& src, int width, int height) {
  Raster out(width, height);
  const float fx = static_cast<float>(src.Width()) / width, fy = static_cast<float>(src.Height()) / height;
  for (int y = 0; y < height; ++y) {
    // At least one source row is taken even when enlarging. Shrinking 5 rows to 2 gives a step of
    // 2.5: rows 0-1, then rows 2-4.
    const int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * fy));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * fx));
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int sy = y0; sy < y1 && sy < src.Height(); ++sy)
        for (int sx = x0; sx < x1 && sx < src.Width(); ++sx, ++n) {
          const Color& c = src.At(sx, sy);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      // Colours were summed weighted by alpha, so transparent pixels don't bleed in: one opaque
      // red and one clear pixel average to pure red at alpha 0.5. Fully clear areas keep the
      // default transparent black.
      if (a > 0) out.At(x, y) = {r / a, g / a, b / a, a / std::max(n, 1)};
    }
  }
  return out;
}

Mask AlphaOf(const Raster& src) {
  Mask m(src.Width(), src.Height());
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x) m.At(x, y) = src.At(x, y).a;
  return m;
}

namespace {

// One loop serves both directions: o picks the row or column and i runs along it.
Mask BoxPass(const Mask& in, int radius, bool horizontal) {
  Mask out(in.Width(), in.Height());
  const int outer = horizontal ? in.Height() : in.Width();
  const int inner = horizontal ? in.Width() : in.Height();
  auto get = [&](int o, int i) { return horizontal ? in.Get(i, o) : in.Get(o, i); };
  const float scale = 1.0f / (2 * radius + 1);
  for (int o = 0; o < outer; ++o) {
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += get(o, i);
    for (int i = 0; i < inner; ++i) {
      (horizontal ? out.At(i, o) : out.At(o, i)) = sum * scale;
      // Slides the window by one, adding the entering sample and dropping the leaving one, so the
      // cost doesn't grow with the radius. Samples beyond the edge count as 0 and fade the border.
      sum += get(o, i + radius + 1) - get(o, i - radius);
    }
  }
  return out;
}

}  // namespace

Mask Blur(const Mask& mask, int radius) {
  Mask m = mask;
  // Three passes of step reach about the full radius: 9 gives a step of 3. Radii below 6 all use
  // step 1.
  const int step = std::max(1, radius / 3);
  for (int pass = 0; pass < 3; ++pass) m = BoxPass(BoxPass(m, step, true), step, false);
  return m;
}

Mask Dilate(const Mask& mask, int radius) {
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> pen;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      // Softens the pen's rim by distance. With radius 2, the tap at (2, 0) weighs 0.5, (2, 1)
      // about 0.26, and (2, 2) falls below zero and is dropped.
      const float weight = Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
      if (weight > 0) pen.push_back({dx, dy, weight});
    }
  Mask out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      float best = 0;
      for (const Tap& t : pen) best = std::max(best, mask.Get(x + t.dx, y + t.dy) * t.weight);
      out.At(x, y) = best;
    }
  return out;
}

// Raster pixels the placed mask doesn't cover read 0 and become fully transparent.
void MultiplyAlpha(Raster& raster, const Mask& mask, int x, int y) {
  for (int ry = 0; ry < raster.Height(); ++ry)
    for (int rx = 0; rx < raster.Width(); ++rx) raster.At(rx, ry).a *= mask.Get(rx - x, ry - y);
}

}  // namespace mkdemo
