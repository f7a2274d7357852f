/*
 * Paints the title's backgrounds procedurally, one routine per place, on a 640x480 canvas. Scenery
 * picks the routine, which lays down sky, sea or walls first and then nearer things over them, so
 * the order of the fills decides what hides what. Surface colours pass through Lit, which tints
 * and dims them for the hour, while glowing things use plain Hex colours and so stay bright at
 * dusk and night. Random details come from generators seeded afresh in each call, so the same
 * scene is drawn alike every time within a build.
 */
#include "tools/mkdemo/scenery.h"

#include <cmath>
#include <random>

#include "demo/palette.h"
#include "tools/mkdemo/shapes.h"

namespace mkdemo {
namespace {

namespace pal = demo::palette;
// Scene coordinates are written out for this size, so changing the constants would not rescale the
// drawings.
constexpr int kW = 640, kH = 480;

// How the light of the hour colours things: a tint mixed in and a brightness.
struct Light {
  // Mixed into the surface colour before the brightness is applied.
  Color tint;
  // Share of the tint, from 0 for none to 1 for the tint alone.
  float amount;
  // Factor on red, green and blue after mixing; alpha is not touched.
  float brightness;
};

Light LightOf(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::kDay: return {Hex(0xFFFFFF), 0.0f, 1.0f};
    case TimeOfDay::kDusk: return {Hex(0xFF8A5A), 0.28f, 0.86f};
    case TimeOfDay::kNight: return {Hex(0x1C2B5C), 0.55f, 0.55f};
  }
  // Reached only by a value outside the enum; its zero brightness would turn lit surfaces black.
  return {};
}

// A surface colour under the hour's light.
Color Lit(std::uint32_t rgb, TimeOfDay t, float alpha = 1.0f) {
  const Light l = LightOf(t);
  // White at night: red goes from 1 to 0.51 by the tint and to 0.28 by the brightness, blue from 1
  // to 0.65 and 0.36, which leaves a dim blue.
  Color c = Mix(Hex(rgb), l.tint, l.amount);
  return {c.r * l.brightness, c.g * l.brightness, c.b * l.brightness, alpha};
}

// Lights both ends of the gradient separately; y0 belongs to top and y1 to bottom.
Paint LitVertical(float y0, float y1, std::uint32_t top, std::uint32_t bottom, TimeOfDay t) {
  return Vertical(y0, y1, {Lit(top, t), Lit(bottom, t)});
}

// Fills from the top edge down to the horizon, then adds stars and moon, a low sun or a daytime
// glare, and clouds last. Whatever lies below the horizon must be painted afterwards.
void Sky(Raster& r, TimeOfDay t, float horizon) {
  std::vector<Color> stops;
  switch (t) {
    case TimeOfDay::kDay: stops = {Hex(0x3F8FD6), Hex(0x8ACDF2), Hex(0xE4F5FB)}; break;
    case TimeOfDay::kDusk: stops = {Hex(0x2A3766), Hex(0x9A5E8C), Hex(0xF2946A), Hex(0xFFD38C)}; break;
    case TimeOfDay::kNight: stops = {Hex(0x070C1C), Hex(0x15224A), Hex(0x34497A)}; break;
  }
  // The two extra rows avoid a gap where sea or ground begins at the horizon; the later fill
  // covers them.
  Fill(r, Rect(0, 0, kW, horizon + 2), Vertical(0, horizon, stops));
  // The fixed seed repeats the same sky. Day and dusk draw no stars and so share cloud positions
  // for a given horizon, whereas the night's stars use up numbers first and move its clouds.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(0, 1);
  if (t == TimeOfDay::kNight) {
    for (int i = 0; i < 90; ++i) {
      // Stars stay in the upper four fifths of the sky, clear of the horizon.
      const float x = u(random) * kW, y = u(random) * horizon * 0.8f;
      Fill(r, Circle(x, y, 0.6f + u(random)), Hex(0xFFFFFF, 0.4f + 0.6f * u(random)));
    }
    Fill(r, Circle(510, 80, 60), Radial(510, 80, 60, {Hex(0xFFF4D0, 0.35f), Hex(0xFFF4D0, 0)}));
    Fill(r, Circle(510, 80, 20), Hex(0xFFF6DC));
  } else if (t == TimeOfDay::kDusk) {
    Fill(r, Circle(470, horizon - 20, 120), Radial(470, horizon - 20, 120, {Hex(0xFFE0A0, 0.7f), Hex(0xFFB070, 0)}));
    // The disc reaches 10 pixels below the horizon, so sea or ground painted from there makes the
    // sun look partly set. With a horizon of 230 it spans 180 to 240.
    Fill(r, Circle(470, horizon - 20, 30), Hex(0xFFE9B8));
  } else {
    Fill(r, Circle(540, 60, 90), Radial(540, 60, 90, {Hex(0xFFFFFF, 0.7f), Hex(0xFFFFFF, 0)}));
  }
  // Clouds: a few puffs of circles with a shaded underside.
  const Color cloud = t == TimeOfDay::kDay ? Hex(0xFFFFFF, 0.9f) : t == TimeOfDay::kDusk ? Hex(0xFFC9B0, 0.75f) : Hex(0x4A5A88, 0.5f);
  const Color under = t == TimeOfDay::kDay ? Hex(0xD8E6F2, 0.9f) : t == TimeOfDay::kDusk ? Hex(0xC77A8A, 0.7f) : Hex(0x2A3560, 0.5f);
  for (int c = 0; c < 4; ++c) {
    const float cx = 60 + c * 170 + u(random) * 60, cy = 40 + u(random) * horizon * 0.35f, s = 16 + u(random) * 14;
    Shape puff = Circle(cx, cy, s);
    // Four more circles sit at -0.8, 0, 0.8 and 1.6 times s from cx, growing from 0.8 to 1.1 times
    // s, the odd ones a little lower. Joining them into one shape lets the translucent colour be
    // laid on once, without darker overlaps.
    for (int k = 1; k < 5; ++k) puff = Union(puff, Circle(cx + k * s * 0.8f - 1.6f * s, cy + (k % 2) * s * 0.3f, s * (0.7f + 0.1f * k)));
    // The shade goes down first, 5 pixels lower, so the cloud painted over it leaves a rim visible
    // underneath.
    Fill(r, Offset(puff, 0, 5), under);
    Fill(r, puff, cloud);
  }
}

// Fills the band between horizon and bottom and scatters glints over it. The band must be taller
// than 6 pixels, since glints keep 3 pixels from either edge and their length is divided by its
// height.
void Sea(Raster& r, TimeOfDay t, float horizon, float bottom) {
  std::vector<Color> stops;
  switch (t) {
    case TimeOfDay::kDay: stops = {Hex(0x4A9CCB), Hex(0x1F6394)}; break;
    case TimeOfDay::kDusk: stops = {Hex(0xC98A7A), Hex(0x3B4B78)}; break;
    case TimeOfDay::kNight: stops = {Hex(0x26365E), Hex(0x0B1428)}; break;
  }
  Fill(r, Rect(0, horizon, kW, bottom - horizon), Vertical(horizon, bottom, stops));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> u(0, 1);
  const Color glint = t == TimeOfDay::kDusk ? Hex(0xFFD9A0, 0.8f) : Hex(0xFFFFFF, t == TimeOfDay::kNight ? 0.3f : 0.6f);
  for (int i = 0; i < 60; ++i) {
    const float y = horizon + 3 + u(random) * (bottom - horizon - 6), x = u(random) * kW;
    // Glints lengthen towards the viewer: up to about 6 pixels at the horizon, up to 16 halfway
    // down and nearly 26 at the bottom.
    const float len = 6 + 20 * (y - horizon) / (bottom - horizon) * u(random);
    Fill(r, Segment({x, y}, {x + len, y}, 1.2f), glint);
  }
}

// The gradient runs downwards, so the far colour is its top end although near comes first in the
// parameters. The fill continues to the bottom of the canvas.
void Ground(Raster& r, float top, std::uint32_t near, std::uint32_t far, TimeOfDay t) {
  Fill(r, Rect(0, top, kW, kH - top), LitVertical(top, kH, far, near, t));
}

// Here base is the y of the trunk's foot, and the crown tops out at 1.55 times size above it: size
// 160 on base 280 reaches up to y 32.
void Tree(Raster& r, float x, float base, float size, TimeOfDay t) {
  Fill(r, RoundRect(x - size * 0.08f, base - size * 0.9f, size * 0.16f, size * 0.9f, 3), Lit(0x6B4A32, t));
  Shape crown = Circle(x, base - size * 1.1f, size * 0.45f);
  crown = Union(crown, Circle(x - size * 0.35f, base - size * 0.85f, size * 0.35f));
  crown = Union(crown, Circle(x + size * 0.35f, base - size * 0.85f, size * 0.35f));
  // Drawn after the trunk to hide its upper end; the crown's lower edge is half of size above the
  // foot.
  Fill(r, crown, LitVertical(base - size * 1.5f, base - size * 0.5f, 0x6FBF5A, 0x2F7A3E, t));
}

// Builds the tower upwards from its foot at base, scaling the parts from height. The lantern room
// and roof add 1.3 times w above the tower itself.
void Lighthouse(Raster& r, float x, float base, float height, TimeOfDay t, bool beam) {
  const float w = height * 0.16f;
  Fill(r, Polygon({{x - w * 0.5f, base - height}, {x + w * 0.5f, base - height}, {x + w * 0.75f, base}, {x - w * 0.75f, base}}),
       LitVertical(base - height, base, 0xFFFFFF, 0xDCE4EC, t));
  for (int band = 0; band < 3; ++band) {
    const float y = base - height * (0.25f + band * 0.25f);
    // Follows the tower's taper, from half of w at the top to 0.75 of w at the foot. For a height
    // of 190, w is 30.4 and the middle band has a half-width of 19.
    const float half = w * 0.5f + w * 0.25f * ((y - (base - height)) / height);
    Fill(r, Rect(x - half, y, 2 * half, height * 0.08f), Lit(0xD9543F, t));
  }
  Fill(r, RoundRect(x - w * 0.45f, base - height - w * 0.7f, w * 0.9f, w * 0.7f, 2),
       t == TimeOfDay::kDay ? Lit(0xBFD8E8, t) : Hex(0xFFE6A0));
  Fill(r, Polygon({{x - w * 0.6f, base - height - w * 0.7f}, {x + w * 0.6f, base - height - w * 0.7f}, {x, base - height - w * 1.3f}}),
       Lit(0xB23A2E, t));
  // The beam is dropped by day even when asked for, so callers may pass true at any hour.
  if (beam && t != TimeOfDay::kDay) {
    const float ly = base - height - w * 0.35f;
    Fill(r, Circle(x, ly, w * 1.4f), Radial(x, ly, w * 1.4f, {Hex(0xFFF0B0, 0.8f), Hex(0xFFF0B0, 0)}));
    // The cone widens to the right and runs 40 pixels past the canvas, while its colour fades to
    // nothing exactly at the right edge.
    Fill(r, Polygon({{x, ly - 3}, {kW + 40, ly - 70}, {kW + 40, ly + 40}, {x, ly + 3}}), Horizontal(x, kW, {Hex(0xFFF0B0, 0.45f), Hex(0xFFF0B0, 0.0f)}));
  }
}

// Paints a full sky and sea on a canvas of its own and copies a shrunken view into the opening.
// The frame goes first and the crossbars last, so the view covers the frame's middle and the bars
// stay on top. The opening must lie inside r at whole coordinates, because pixels are written
// through the unchecked At.
void Window(Raster& r, float x, float y, float w, float h, TimeOfDay t) {
  Raster view(kW, kH);
  Sky(view, t, kH * 0.7f);
  Sea(view, t, kH * 0.7f, kH);
  Fill(r, Rect(x - 6, y - 6, w + 12, h + 12), Lit(0xE8E2D4, t));
  for (int yy = static_cast<int>(y); yy < y + h; ++yy)
    for (int xx = static_cast<int>(x); xx < x + w; ++xx) {
      // The view through the window, seen from far away.
      const int vx = static_cast<int>((xx - x) / w * kW), vy = static_cast<int>((yy - y) / h * kH * 0.9f + kH * 0.1f);
      r.At(xx, yy) = view.At(std::min(vx, kW - 1), std::min(vy, kH - 1));
    }
  Fill(r, Rect(x + w / 2 - 3, y, 6, h), Lit(0xE8E2D4, t));
  Fill(r, Rect(x, y + h / 2 - 3, w, 6), Lit(0xE8E2D4, t));
}

// Warm lamp light added over an interior at night.
void Lamp(Raster& r, float x, float y, float radius, TimeOfDay t) {
  // No glow by day. Call this after the things it should shine on, since it is painted over them.
  const float a = t == TimeOfDay::kNight ? 0.35f : t == TimeOfDay::kDusk ? 0.18f : 0.0f;
  if (a > 0) Fill(r, Circle(x, y, radius), Radial(x, y, radius, {Hex(0xFFD890, a), Hex(0xFFD890, 0)}));
}

void Room(Raster& r, TimeOfDay t) {
  Fill(r, Rect(0, 0, kW, 330), LitVertical(0, 330, 0xF3E6D0, 0xE2D0B4, t));
  Fill(r, Rect(0, 330, kW, 150), LitVertical(330, kH, 0xB98A5E, 0x8A6040, t));
  for (int i = 0; i < 8; ++i) Fill(r, Rect(0, 340 + i * 18.0f, kW, 1), Lit(0x7A5236, t, 0.5f));
  Window(r, 250, 70, 200, 160, t);
  // The curtains come after the window so that they overlap its frame and 16 pixels of the view on
  // either side.
  Fill(r, Rect(236, 50, 30, 220), LitVertical(50, 270, 0x9BC4D8, 0x6F9AB4, t));
  Fill(r, Rect(434, 50, 30, 220), LitVertical(50, 270, 0x9BC4D8, 0x6F9AB4, t));
  // Bed, desk and a shelf.
  Fill(r, RoundRect(20, 300, 200, 90, 8), Lit(0xFFFFFF, t));
  Fill(r, RoundRect(20, 330, 200, 80, 6), Lit(0x7FA8D8, t));
  Fill(r, RoundRect(30, 280, 70, 34, 10), Lit(0xFFFFFF, t));
  Fill(r, Rect(480, 250, 150, 14), Lit(0x9A6B44, t));
  Fill(r, Rect(490, 264, 10, 110), Lit(0x7A5236, t));
  Fill(r, Rect(610, 264, 10, 110), Lit(0x7A5236, t));
  Fill(r, Rect(520, 200, 50, 50), Lit(0x3A3F50, t));
  Fill(r, Rect(20, 80, 150, 10), Lit(0x9A6B44, t));
  // Top and height change together, so every book stands on the shelf at y 80: the shortest starts
  // at 56 and is 24 high.
  for (int b = 0; b < 9; ++b) Fill(r, Rect(26 + b * 15.0f, 48 + (b % 3) * 4.0f, 12, 32 - (b % 3) * 4.0f), Lit(b % 2 ? 0xD96A5A : 0x5A8AC9, t));
  Lamp(r, 545, 190, 160, t);
}

void Classroom(Raster& r, TimeOfDay t) {
  Fill(r, Rect(0, 0, kW, 300), LitVertical(0, 300, 0xF4EEDC, 0xE4DAC0, t));
  Fill(r, Rect(0, 300, kW, 180), LitVertical(300, kH, 0xC9A77A, 0x9C7A52, t));
  Fill(r, Rect(180, 60, 420, 150), Lit(0x8A6A48, t));
  Fill(r, Rect(188, 68, 404, 134), LitVertical(68, 202, 0x2F5A46, 0x24483A, t));
  Fill(r, Segment({220, 110}, {330, 110}, 2), Hex(0xFFFFFF, 0.55f));
  Fill(r, Segment({220, 140}, {400, 140}, 2), Hex(0xFFFFFF, 0.45f));
  Fill(r, Segment({430, 100}, {540, 170}, 2), Hex(0xFFFFFF, 0.35f));
  Window(r, 20, 50, 130, 200, t);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // Rows run from back to front, each 55 pixels lower and 0.35 larger, so nearer desks overlap
      // farther ones. Desk tops are 90, 121.5 and 153 wide at a constant spacing of 150, which
      // makes the front row close up.
      const float s = 1 + row * 0.35f, x = 60 + col * 150 - row * 20, y = 300 + row * 55;
      Fill(r, RoundRect(x, y, 90 * s, 16 * s, 3), Lit(0xC99A62, t));
      Fill(r, Rect(x + 6 * s, y + 16 * s, 6 * s, 30 * s), Lit(0x6A6F7A, t));
      Fill(r, Rect(x + 78 * s, y + 16 * s, 6 * s, 30 * s), Lit(0x6A6F7A, t));
    }
  Lamp(r, 320, 0, 300, t);
}

// Floor and left wall are polygons narrowing to the far wall at x 260 to 380, y 170 to 290.
void Corridor(Raster& r, TimeOfDay t) {
  Fill(r, Rect(0, 0, kW, kH), LitVertical(0, kH, 0xF0E8D8, 0xD8CCB4, t));
  Fill(r, Polygon({{0, kH}, {kW, kH}, {380, 290}, {260, 290}}), LitVertical(290, kH, 0xB0A48C, 0x8E8068, t));
  Fill(r, Polygon({{0, 0}, {260, 170}, {260, 290}, {0, kH}}), LitVertical(0, kH, 0xE4DCCB, 0xCFC3AA, t));
  for (int i = 0; i < 4; ++i) {
    const float x0 = 400 + i * 60.0f - i * i * 6.0f, w = 70 - i * 14.0f;
    // Sizes fall from 70 by 130 to 28 by 40. Keep the count low: at i = 5 the width would be 0,
    // and Window divides by it.
    Window(r, x0 + 10 * i, 120 + i * 22.0f, w, 130 - i * 30.0f, t);
  }
  Fill(r, Rect(260, 170, 120, 120), Lit(0xCFC3AA, t));
  Fill(r, Rect(290, 200, 60, 90), Lit(0x8A7A60, t));
  // The floor lines start 60 pixels apart at the front and end 10 apart at the far wall, which
  // gives the depth.
  for (int i = 0; i < 6; ++i) Fill(r, Segment({320.0f - i * 60, kH}, {320.0f - i * 10, 290}, 1), Lit(0x7A6E58, t, 0.4f));
  Lamp(r, 320, 150, 220, t);
}

void Fence(Raster& r, float top, float bottom, TimeOfDay t) {
  for (int x = 0; x <= kW; x += 24) Fill(r, Rect(x, top, 3, bottom - top), Lit(0x6E8A8A, t));
  for (int y = static_cast<int>(top); y < bottom; y += 24) Fill(r, Rect(0, y, kW, 2), Lit(0x6E8A8A, t, 0.8f));
  // The top rail is painted last to cover the upper ends of the posts.
  Fill(r, Rect(0, top - 6, kW, 8), Lit(0x5C7474, t));
}

void Rooftop(Raster& r, TimeOfDay t) {
  Sky(r, t, 330);
  // Starts above the sky's horizon of 330 and hides its last rows; the dusk sun, centred at 310,
  // shows only its upper 20 pixels.
  Sea(r, t, 300, 330);
  Fill(r, Rect(0, 320, kW, 160), LitVertical(320, kH, 0xB8B4AC, 0x8E8A82, t));
  for (int i = 1; i < 6; ++i) Fill(r, Rect(0, 320 + i * 30.0f, kW, 1), Lit(0x7A766E, t));
  Fence(r, 230, 340, t);
  Fill(r, RoundRect(480, 180, 120, 90, 10), Lit(0xD8DCDC, t));
  Fill(r, Rect(500, 270, 10, 60), Lit(0x8A8E8E, t));
  Fill(r, Rect(570, 270, 10, 60), Lit(0x8A8E8E, t));
}

void Awning(Raster& r, float x, float y, float w, std::uint32_t a, std::uint32_t b, TimeOfDay t) {
  // Eight stripes of w / 8 each, beginning with colour b, slant 6 pixels to the right over a drop
  // of 30.
  for (int i = 0; i < 8; ++i) Fill(r, Polygon({{x + i * w / 8, y}, {x + (i + 1) * w / 8, y}, {x + (i + 1) * w / 8 + 6, y + 30}, {x + i * w / 8 + 6, y + 30}}), Lit(i % 2 ? a : b, t));
}

void ShoppingStreet(Raster& r, TimeOfDay t) {
  Sky(r, t, 260);
  Fill(r, Rect(0, 260, kW, kH - 260), LitVertical(260, kH, 0xA89E8E, 0x7C7262, t));
  Fill(r, Polygon({{0, kH}, {kW, kH}, {360, 260}, {280, 260}}), LitVertical(260, kH, 0xB8AE9E, 0x8C8272, t));
  const std::uint32_t fronts[] = {0xE9C9A0, 0xD8E0E8, 0xF0D8D0, 0xD0E0C8};
  for (int i = 0; i < 4; ++i) {
    // Each step moves a pair of shops 70 pixels inwards and 40 down. The right side mirrors the
    // left with the front colours in reverse, and the 2 extra pixels of width cover the seams
    // between neighbours.
    const float x = i * 70.0f, top = 80 + i * 40.0f, w = 70;
    Fill(r, Rect(x, top, w + 2, kH - top - (3 - i) * 40), Lit(fronts[i], t));
    Fill(r, Rect(kW - x - w - 2, top, w + 2, kH - top - (3 - i) * 40), Lit(fronts[3 - i], t));
    Awning(r, x, top + 60, w, 0xD9543F, 0xFFFFFF, t);
    Awning(r, kW - x - w, top + 60, w, 0x3F7AD9, 0xFFFFFF, t);
    // From dusk on the shop windows take a fixed lamp colour that bypasses Lit, so they appear lit
    // from inside.
    Fill(r, Rect(x + 10, top + 100, w - 20, 50), t == TimeOfDay::kDay ? Lit(0x6A7C90, t) : Hex(0xFFD890, 0.9f));
    Fill(r, Rect(kW - x - w + 10, top + 100, w - 20, 50), t == TimeOfDay::kDay ? Lit(0x6A7C90, t) : Hex(0xFFD890, 0.9f));
  }
  for (int i = 0; i < 7; ++i) {
    // Lanterns hang lowest at the ends, y 100, and highest in the middle, y 70. Each string spans
    // 43 pixels either way, half the spacing of 86, so neighbouring strings meet.
    const float x = 60 + i * 86.0f, y = 70 + std::abs(i - 3) * 10.0f;
    Fill(r, Segment({x - 43, y - 10}, {x + 43, y - 10}, 1), Lit(0x333333, t));
    Fill(r, Ellipse(x, y, 9, 13), t == TimeOfDay::kDay ? Lit(0xE04A3A, t) : Hex(0xFF9A60));
    Lamp(r, x, y, 40, t);
  }
}

void Beach(Raster& r, TimeOfDay t) {
  Sky(r, t, 230);
  Sea(r, t, 230, 340);
  // Sand begins 10 rows above the sea's lower end, so no gap can open at the waterline.
  Fill(r, Rect(0, 330, kW, 150), LitVertical(330, kH, 0xF0DDB0, 0xD8BE88, t));
  for (int i = 0; i < 3; ++i) {
    const float y = 332 + i * 6.0f;
    // Three foam lines, each 6 pixels lower, thinner, flatter and fainter than the one before.
    Fill(r, Curve({0, y}, {320, y + 14 - i * 3.0f}, {kW, y}, 3 - i * 0.7f), Hex(0xFFFFFF, 0.55f - i * 0.12f));
  }
  Fill(r, Ellipse(120, 420, 30, 8), Lit(0xC8A870, t));
  Fill(r, Polygon({{500, 260}, {506, 260}, {520, 420}, {514, 420}}), Lit(0x8A6A4A, t));
  Fill(r, Polygon({{503, 262}, {440, 300}, {570, 300}}), Lit(0xE86A5A, t));
}

// Moving x shifts the tower and the hut together but not the cliff, whose top slopes down from y
// 240 at x 120 to 330 at x 300; too large an x takes them off the land.
void LighthouseCape(Raster& r, TimeOfDay t, bool beam, float x = 130) {
  Sky(r, t, 300);
  Sea(r, t, 300, kH);
  Fill(r, Polygon({{0, 250}, {120, 240}, {230, 270}, {300, 330}, {280, kH}, {0, kH}}), LitVertical(240, kH, 0x6E8A5A, 0x3E5A3A, t));
  Fill(r, Polygon({{220, 268}, {300, 330}, {290, kH}, {250, kH}}), Lit(0x8A7A64, t));
  // The foot at 262 lies below the cliff's edge there, about 243 at x 130, so the tower stands on
  // the land rather than on its rim.
  Lighthouse(r, x, 262, 190, t, beam);
  Fill(r, RoundRect(x + 20, 232, 60, 32, 3), Lit(0xF4F0E8, t));
  Fill(r, Polygon({{x + 16, 234}, {x + 84, 234}, {x + 50, 214}}), Lit(0xB23A2E, t));
}

void Station(Raster& r, TimeOfDay t) {
  Sky(r, t, 250);
  Sea(r, t, 250, 280);
  Fill(r, Rect(0, 270, kW, 40), Lit(0x7A7468, t));
  for (int x = 0; x < kW; x += 22) Fill(r, Rect(x, 282, 12, 26), Lit(0x5A5044, t));
  // Both rails are painted after the sleepers they rest on.
  Fill(r, Rect(0, 286, kW, 4), Lit(0xB0B4BA, t));
  Fill(r, Rect(0, 300, kW, 4), Lit(0xB0B4BA, t));
  Fill(r, Rect(0, 320, kW, 160), LitVertical(320, kH, 0xC8C0B0, 0xA09888, t));
  // Straddles the platform's edge at 320 and must follow the platform fill, which would otherwise
  // cover its lower half.
  Fill(r, Rect(0, 316, kW, 8), Lit(0xE8D060, t));
  Fill(r, Rect(0, 0, kW, 40), Lit(0x5A6470, t));
  for (int x = 40; x < kW; x += 160) Fill(r, Rect(x, 40, 10, 290), Lit(0x6A7480, t));
  Fill(r, RoundRect(230, 100, 180, 50, 4), Lit(0xFFFFFF, t));
  Fill(r, Rect(230, 100, 180, 10), Lit(0x2F6F9F, t));
  Fill(r, RoundRect(40, 380, 160, 16, 3), Lit(0x3F7AD9, t));
  Fill(r, Rect(50, 396, 8, 30), Lit(0x555555, t));
  Fill(r, Rect(182, 396, 8, 30), Lit(0x555555, t));
  Lamp(r, 320, 40, 260, t);
}

void Cafe(Raster& r, TimeOfDay t) {
  Fill(r, Rect(0, 0, kW, kH), LitVertical(0, kH, 0x8A5E3E, 0x5A3A26, t));
  for (int x = 0; x < kW; x += 40) Fill(r, Rect(x, 0, 2, 300), Lit(0x6A4630, t));
  Window(r, 40, 70, 180, 150, t);
  Fill(r, Rect(0, 300, kW, 180), LitVertical(300, kH, 0x6A4A36, 0x4A3222, t));
  Fill(r, Rect(300, 250, 340, 24), Lit(0xC89A68, t));
  Fill(r, Rect(310, 274, 330, 120), Lit(0x7A5238, t));
  for (int i = 0; i < 3; ++i) Fill(r, Rect(320, 90 + i * 50.0f, 300, 8), Lit(0xA87A50, t));
  // The row index i % 3 matches the shelves: bottles start at 62, 112 or 162 and, being 28 high,
  // end exactly on the shelf tops at 90, 140 and 190.
  for (int i = 0; i < 14; ++i) Fill(r, RoundRect(330 + i * 20.0f, 62 + (i % 3) * 50.0f, 12, 28, 3), Lit(i % 2 ? 0xE8E0D0 : 0x6A8AA8, t));
  for (int i = 0; i < 3; ++i) {
    const float x = 120 + i * 180.0f;
    Fill(r, Segment({x, 0}, {x, 40}, 1.5f), Hex(0x222222));
    Fill(r, Polygon({{x - 16, 56}, {x + 16, 56}, {x + 8, 40}, {x - 8, 40}}), Lit(0xD8A848, t));
    // Unlike Lamp, this glow doesn't depend on the hour, so the pendant lights are on by day too.
    Fill(r, Circle(x, 70, 60), Radial(x, 70, 60, {Hex(0xFFD890, 0.45f), Hex(0xFFD890, 0)}));
  }
  Fill(r, Ellipse(140, 400, 70, 14), Lit(0xC89A68, t));
  Fill(r, Rect(136, 400, 8, 70), Lit(0x3A2A1E, t));
}

void Park(Raster& r, TimeOfDay t) {
  Sky(r, t, 250);
  Ground(r, 250, 0x5A9A4A, 0x8AC070, t);
  // The path narrows from 560 pixels at the bottom edge to 120 at the horizon and must follow
  // Ground, which would hide it.
  Fill(r, Polygon({{260, 250}, {380, 250}, {600, kH}, {40, kH}}), LitVertical(250, kH, 0xE0D0A8, 0xC8B088, t));
  Tree(r, 80, 280, 160, t);
  Tree(r, 560, 300, 180, t);
  Tree(r, 200, 260, 90, t);
  Tree(r, 450, 258, 80, t);
  Fill(r, RoundRect(420, 350, 140, 12, 3), Lit(0x9A6A44, t));
  Fill(r, RoundRect(420, 326, 140, 10, 3), Lit(0x9A6A44, t));
  Fill(r, Rect(430, 362, 6, 30), Lit(0x444444, t));
  Fill(r, Rect(544, 362, 6, 30), Lit(0x444444, t));
  Fill(r, Rect(330, 150, 6, 110), Lit(0x3A3F4A, t));
  Fill(r, Circle(333, 146, 10), t == TimeOfDay::kDay ? Lit(0xE8E8E0, t) : Hex(0xFFE6A0));
  Lamp(r, 333, 146, 90, t);
}

void Shrine(Raster& r, TimeOfDay t) {
  Sky(r, t, 300);
  Ground(r, 300, 0x8A8478, 0xA8A294, t);
  Tree(r, 60, 320, 220, t);
  Tree(r, 590, 320, 230, t);
  // Each step is 16 narrower and starts 8 further right, so all six stay centred on x 320, the
  // gate's axis.
  for (int i = 0; i < 6; ++i) Fill(r, Rect(170 + i * 8.0f, 330 + i * 25.0f, 300 - i * 16.0f, 10), Lit(0xB0AAA0, t));
  const std::uint32_t red = 0xD0402E;
  Fill(r, Rect(210, 110, 20, 220), Lit(red, t));
  Fill(r, Rect(410, 110, 20, 220), Lit(red, t));
  Fill(r, Polygon({{170, 96}, {470, 96}, {480, 84}, {160, 84}}), Lit(0x2A2A2A, t));
  Fill(r, Rect(176, 96, 288, 14), Lit(red, t));
  Fill(r, Rect(196, 140, 248, 12), Lit(red, t));
  Fill(r, Rect(306, 110, 28, 30), Lit(0x2A2A2A, t));
  for (int side = 0; side < 2; ++side) {
    // 140 and 500 lie 180 pixels either side of the gate's axis at 320.
    const float x = side ? 500 : 140;
    Fill(r, Rect(x - 6, 300, 12, 60), Lit(0x9A968E, t));
    Fill(r, RoundRect(x - 16, 270, 32, 32, 4), t == TimeOfDay::kDay ? Lit(0xB0ACA4, t) : Hex(0xFFC870));
    Fill(r, Polygon({{x - 24, 272}, {x + 24, 272}, {x, 254}}), Lit(0x8A867E, t));
    Lamp(r, x, 286, 60, t);
  }
}

void SeasideRoad(Raster& r, TimeOfDay t) {
  Sky(r, t, 220);
  Sea(r, t, 220, 330);
  Fill(r, Rect(0, 320, kW, kH - 320), LitVertical(320, kH, 0x6A9050, 0x4A7038, t));
  Fill(r, Polygon({{300, 220}, {340, 220}, {kW, 380}, {kW, kH}, {120, kH}}), LitVertical(220, kH, 0x8A8A8A, 0x5A5A5E, t));
  Fill(r, Polygon({{318, 220}, {322, 220}, {430, kH}, {410, kH}}), Hex(0xFFFFFF, 0.6f));
  Fill(r, Polygon({{0, 330}, {300, 220}, {300, 232}, {0, 380}}), LitVertical(220, 380, 0x7AA05A, 0x5A8040, t));
  for (int i = 0; i < 9; ++i) {
    // As f goes from 0 to 1 the posts come nearer: the foot moves from (300, 222) to (0, 352), the
    // height grows from 20 to 50 and the width from 3 to 7.
    const float f = i / 8.0f, x = 300 - 300 * f, y = 222 + 130 * f;
    Fill(r, Rect(x, y - 20 - 30 * f, 3 + 4 * f, 20 + 30 * f), Lit(0xE8E8E8, t));
  }
  Fill(r, Curve({0, 310}, {150, 250}, {300, 214}, 4), Lit(0xE8E8E8, t));
  for (int i = 0; i < 3; ++i) {
    // Each pole to the right is taller and thicker, with tops at 120, 80 and 40, so the row seems
    // to approach the viewer.
    const float x = 460 + i * 80.0f, top = 120 - i * 40.0f;
    Fill(r, Rect(x, top, 8 + i * 3.0f, kH - top), Lit(0x7A6A58, t));
    Fill(r, Rect(x - 20, top + 14, 48 + i * 6.0f, 5), Lit(0x5A4E40, t));
  }
  Fill(r, Curve({0, 40}, {300, 90}, {kW, 10}, 1.2f), Lit(0x333333, t));
}

void Title(Raster& r) {
  // The hour is fixed at dusk, which also lets the beam show.
  LighthouseCape(r, TimeOfDay::kDusk, true);
  // Darken the right side for the menu.
  Fill(r, Rect(360, 0, 280, kH), Horizontal(360, kW, {Hex(pal::kNavyDeep, 0), Hex(pal::kNavyDeep, 0.55f)}));
}

}  // namespace

// Starts from opaque black, so a kind without a case would come back as a black picture. The hour
// is ignored for kTitle.
Raster Scenery(SceneryKind kind, TimeOfDay time) {
  Raster r(kW, kH, Hex(0x000000));
  switch (kind) {
    case SceneryKind::kRoom: Room(r, time); break;
    case SceneryKind::kClassroom: Classroom(r, time); break;
    case SceneryKind::kCorridor: Corridor(r, time); break;
    case SceneryKind::kRooftop: Rooftop(r, time); break;
    case SceneryKind::kShoppingStreet: ShoppingStreet(r, time); break;
    case SceneryKind::kBeach: Beach(r, time); break;
    case SceneryKind::kLighthouse: LighthouseCape(r, time, true); break;
    case SceneryKind::kStation: Station(r, time); break;
    case SceneryKind::kCafe: Cafe(r, time); break;
    case SceneryKind::kPark: Park(r, time); break;
    case SceneryKind::kShrine: Shrine(r, time); break;
    case SceneryKind::kSeasideRoad: SeasideRoad(r, time); break;
    case SceneryKind::kTitle: Title(r); break;
    // With the horizon at the canvas bottom, the sky fills the whole picture and the dusk sun sits
    // at y 460, cut by the lower edge.
    case SceneryKind::kSkyOnly: Sky(r, time, kH); break;
  }
  return r;
}

}  // namespace mkdemo
