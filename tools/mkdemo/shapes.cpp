/*
 * Draws soft-edged shapes from distance functions. A Shape pairs a function, negative inside and
 * positive outside, with a box around the shape. Combining shapes only wraps their functions; no
 * pixel is computed until Fill or Coverage samples the result at pixel centres. The box limits
 * which pixels are tested, so one that is too small would cut the shape off.
 */
#include "tools/mkdemo/shapes.h"

namespace mkdemo {
namespace {

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Rounds outwards and adds a unit on each side for the soft edge: 10.4 to 20.2 becomes 9 to 22.
Box BoundsOf(float left, float top, float right, float bottom) {
  const int l = static_cast<int>(std::floor(left)) - 1, t = static_cast<int>(std::floor(top)) - 1;
  return {l, t, static_cast<int>(std::ceil(right)) + 1 - l, static_cast<int>(std::ceil(bottom)) + 1 - t};
}

Box Join(Box a, Box b) {
  const int l = std::min(a.left, b.left), t = std::min(a.top, b.top);
  return {l, t, std::max(a.Right(), b.Right()) - l, std::max(a.Bottom(), b.Bottom()) - t};
}

// `len` is the squared length. Clamping t to the segment gives round ends; a segment of zero
// length counts as the point a.
float SegmentDistance(Point p, Point a, Point b) {
  const float vx = b.x - a.x, vy = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
  const float len = vx * vx + vy * vy;
  const float t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0f, 1.0f) : 0.0f;
  return Length(wx - vx * t, wy - vy * t);
}

}  // namespace

// Needs at least one stop. Capping i lets t = 1 reach the last stop without reading past it. Three
// stops at t = 0.75 give f = 1.5, halfway between the last two.
Color Gradient(const std::vector<Color>& stops, float t) {
  if (stops.size() == 1) return stops[0];
  const float f = Clamp01(t) * (stops.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(f), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], f - i);
}

Shape RoundRect(float left, float top, float width, float height, float radius) {
  const float cx = left + width / 2, cy = top + height / 2, hw = width / 2, hh = height / 2;
  return {[=](float x, float y) {
            // Measures from an inner box shrunk by the radius. At the centre of a 100 by 40 shape
            // with radius 10, qx is -40 and qy -10, so the distance is -10 - 10 = -20.
            const float qx = std::abs(x - cx) - (hw - radius), qy = std::abs(y - cy) - (hh - radius);
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          BoundsOf(left, top, left + width, top + height)};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  return {[=](float x, float y) {
            const float nx = (x - cx) / rx, ny = (y - cy) / ry;
            const float k = Length(nx, ny);
            // First-order distance: the implicit value over its gradient length.
            const float gx = nx / rx, gy = ny / ry;
            const float g = Length(gx, gy);
            // At the centre g is zero, so the division is avoided. With both radii 10, a point 12
            // away gives 0.2 * 1.2 / 0.12 = 2.
            return g > 0 ? (k - 1) * k / g : -std::min(rx, ry);
          },
          BoundsOf(cx - rx, cy - ry, cx + rx, cy + ry)};
}

Shape Segment(Point a, Point b, float thickness) {
  const float h = thickness / 2;
  return {[=](float x, float y) { return SegmentDistance({x, y}, a, b) - h; },
          BoundsOf(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h)};
}

Shape Polygon(std::vector<Point> pts) {
  float l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (const Point& p : pts) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  return {[pts](float x, float y) {
            float d = 1e9f;
            int winding = 0;
            for (std::size_t i = 0; i < pts.size(); ++i) {
              const Point a = pts[i], c = pts[(i + 1) % pts.size()];
              d = std::min(d, SegmentDistance({x, y}, a, c));
              const float cross = (c.x - a.x) * (y - a.y) - (x - a.x) * (c.y - a.y);
              // Each edge counts only one of its two end heights, so a vertex level with the
              // sample is not counted twice. Any nonzero winding is inside, so the points may run
              // either way round.
              if (a.y <= y && c.y > y && cross > 0) ++winding;
              if (a.y > y && c.y <= y && cross < 0) --winding;
            }
            return winding ? -d : d;
          },
          BoundsOf(l, t, r, b)};
}

// Quadratic Bézier curve from a to b, pulled towards c, built of 16 straight pieces whose round
// ends close the joints.
Shape Curve(Point a, Point c, Point b, float thickness) {
  constexpr int kSteps = 16;
  std::vector<Point> pts;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1 - t;
    pts.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
  Shape s = Segment(pts[0], pts[1], thickness);
  for (int i = 1; i < kSteps; ++i) s = Union(s, Segment(pts[i], pts[i + 1], thickness));
  return s;
}

Shape Union(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](float x, float y) { return std::min(da(x, y), db(x, y)); },
          Join(a.bounds, b.bounds)};
}

// Flipping b's sign turns its outside into inside. The result never leaves a, so a's box is
// enough.
Shape Subtract(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), db(x, y)); }, a.bounds};
}

// A negative `by` shrinks the shape; the box then stays as it is.
Shape Inflate(const Shape& s, float by) {
  const int g = static_cast<int>(std::ceil(std::max(by, 0.0f)));
  return {[d = s.distance, by](float x, float y) { return d(x, y) - by; },
          {s.bounds.left - g, s.bounds.top - g, s.bounds.width + 2 * g, s.bounds.height + 2 * g}};
}

// Samples the unmoved shape at the point moved back. The extra unit covers the fraction lost to
// floor: with dx = 1.5, a box from 10 to 15 becomes 11 to 17.
Shape Offset(const Shape& s, float dx, float dy) {
  const int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
  return {[d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); },
          {s.bounds.left + ix, s.bounds.top + iy, s.bounds.width + 1, s.bounds.height + 1}};
}

// y0 and y1 must differ; beyond them the end colours continue.
Paint Vertical(float y0, float y1, std::vector<Color> stops) {
  return [=](float, float y) { return Gradient(stops, (y - y0) / (y1 - y0)); };
}

Paint Horizontal(float x0, float x1, std::vector<Color> stops) {
  return [=](float x, float) { return Gradient(stops, (x - x0) / (x1 - x0)); };
}

Paint Radial(float cx, float cy, float radius, std::vector<Color> stops) {
  return [=](float x, float y) { return Gradient(stops, Length(x - cx, y - cy) / radius); };
}

void Fill(Raster& r, const Shape& s, const Paint& p) {
  const float z = r.Zoom();
  const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.left * z))), y0 = std::max(0, static_cast<int>(std::floor(s.bounds.top * z)));
  const int x1 = std::min(r.Width(), static_cast<int>(std::ceil(s.bounds.Right() * z)));
  const int y1 = std::min(r.Height(), static_cast<int>(std::ceil(s.bounds.Bottom() * z)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float px = (x + 0.5f) / z, py = (y + 0.5f) / z;
      // Scaling by the zoom keeps the soft edge one pixel wide. At zoom 2, a point 0.1 units
      // outside gets 0.5 - 0.2 = 0.3.
      const float cover = Clamp01(0.5f - s.distance(px, py) * z);
      if (cover > 0) r.Blend(x, y, p(px, py), cover);
    }
}

// The band lies inside the outline, `width` shape units deep.
void Stroke(Raster& r, const Shape& s, float width, Color c) {
  Fill(r, Subtract(s, Inflate(s, -width)), c);
}

// Works at one pixel per unit, with no zoom.
Mask Coverage(const Shape& s, int width, int height) {
  Mask m(width, height);
  const int x0 = std::max(0, s.bounds.left), y0 = std::max(0, s.bounds.top);
  const int x1 = std::min(width, s.bounds.Right()), y1 = std::min(height, s.bounds.Bottom());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) m.At(x, y) = Clamp01(0.5f - s.distance(x + 0.5f, y + 0.5f));
  return m;
}

}  // namespace mkdemo
