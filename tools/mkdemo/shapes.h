// Anti-aliased shapes as signed distances (negative inside), and the fills that
// paint them: a shape's coverage of a pixel is 0.5 minus its distance, clamped.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/mkdemo/raster.h"

namespace mkdemo {

struct Point {
  float x, y;
};

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

struct Shape {
  Distance distance;
  Box bounds;  // pixels outside are never touched
};

Shape RoundRect(float left, float top, float width, float height, float radius);
inline Shape Rect(float left, float top, float width, float height) { return RoundRect(left, top, width, height, 0); }
Shape Ellipse(float cx, float cy, float rx, float ry);
inline Shape Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
// A straight stroke with round ends.
Shape Segment(Point a, Point b, float thickness);
// A closed polygon (non-zero winding).
Shape Polygon(std::vector<Point> points);
// A quadratic curve drawn as a stroke.
Shape Curve(Point a, Point control, Point b, float thickness);

Shape Union(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
// Grown (positive) or shrunk (negative) by a distance.
Shape Inflate(const Shape& s, float by);
Shape Offset(const Shape& s, float dx, float dy);

inline Paint Solid(Color c) {
  return [c](float, float) { return c; };
}
// Top to bottom between y0 and y1 through evenly spaced stops.
Paint Vertical(float y0, float y1, std::vector<Color> stops);
Paint Horizontal(float x0, float x1, std::vector<Color> stops);
Paint Radial(float cx, float cy, float radius, std::vector<Color> stops);

void Fill(Raster& r, const Shape& s, const Paint& p);
inline void Fill(Raster& r, const Shape& s, Color c) { Fill(r, s, Solid(c)); }
// The shape's outline band of the given width, inside the edge.
void Stroke(Raster& r, const Shape& s, float width, Color c);
// The shape's coverage as a mask of the raster's size.
Mask Coverage(const Shape& s, int width, int height);

// Stops spread evenly over 0..1.
Color Gradient(const std::vector<Color>& stops, float t);

}  // namespace mkdemo
