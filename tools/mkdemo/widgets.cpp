/*
 * Draws the buttons, panels, text strips and backdrops that the pictures are put together from. A
 * button starts as a colour set for each look, becomes one raster a look, and ends as a hidden
 * shape layer followed by numbered look layers. Shape and looks have the same raster size with the
 * same margin, which lets them share one position. Text that is filled in later gets ink layers
 * instead, with colour but no opacity. Nothing is kept between calls, and the backdrop's random
 * pattern depends on its seed alone.
 */
#include "tools/mkdemo/widgets.h"

#include <cmath>
#include <random>

#include "demo/palette.h"

namespace mkdemo {

namespace pal = demo::palette;

Color Palette(std::uint32_t rgb, float alpha) { return Hex(rgb, alpha); }

namespace {

struct LookColors {
  // Gradient stops from top to bottom.
  std::vector<Color> fill;
  Color border;
  Color text;
  Color textOutline;
  Color glow;
  int drop;  // pixels the plate sinks when held
};

// The values are given by position, in the order fill, border, text, text outline, glow, drop;
// reordering the struct's fields means reordering every row. An alpha of 0 stands for no outline
// or no glow.
LookColors ColorsOf(Look look) {
  switch (look) {
    case Look::kNormal:
      return {{Hex(pal::kCream), Hex(pal::kSand)}, Hex(pal::kNavy, 0.85f), Hex(pal::kNavy), {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    case Look::kHot:
      return {{Hex(0xFFB199), Hex(pal::kCoral)}, Hex(pal::kCoralDeep), Hex(pal::kWhite), Hex(pal::kCoralDeep),
              Hex(pal::kGold, 0.7f), 0};
    case Look::kHeld:
      return {{Hex(pal::kCoral), Hex(pal::kCoralDeep)}, Hex(0x8E3526), Hex(pal::kCream), Hex(0x8E3526),
              {0, 0, 0, 0}, 1};
    case Look::kChecked:
      return {{Hex(0xFFE3A0), Hex(pal::kGold)}, Hex(pal::kGoldDeep), Hex(pal::kNavy), {0, 0, 0, 0}, {0, 0, 0, 0}, 0};
    case Look::kCheckedHot:
      return {{Hex(0xFFF0C8), Hex(pal::kGold)}, Hex(pal::kCoralDeep), Hex(pal::kNavy), {0, 0, 0, 0},
              Hex(pal::kCoral, 0.8f), 0};
  }
  return {};
}

}  // namespace

// Drawn at full height without a drop. The held look keeps its lower edge when it sinks, so it
// stays within this shape.
Raster PlateShape(int width, int height, float radius) {
  Raster r(width + 2 * kButtonMargin, height + 2 * kButtonMargin);
  Fill(r, RoundRect(kButtonMargin, kButtonMargin, width, height, radius), Hex(pal::kSand));
  return r;
}

Raster PlateLook(int width, int height, const std::string& label, Look look, const PlateStyle& style) {
  const LookColors c = ColorsOf(look);
  const float m = kButtonMargin;
  Raster r(width + 2 * kButtonMargin, height + 2 * kButtonMargin);
  // The top edge goes down by the drop and the height shrinks by as much, so the lower edge
  // doesn't move: the plate looks pressed in, not shifted.
  const Shape plate = RoundRect(m, m + c.drop, width, height - c.drop, style.radius);
  // The glow reaches past the plate into the button margin and is painted first, so that the plate
  // hides its inner part.
  if (c.glow.a > 0) {
    const Mask glow = Blur(Coverage(Inflate(plate, 2), r.Width(), r.Height()), 3);
    PaintMask(r, glow, 0, 0, c.glow);
  }
  Fill(r, plate, Vertical(m, m + height, c.fill));
  // A gloss on the upper half and a fine border.
  Fill(r, Intersect(Inflate(plate, -2), Rect(0, 0, r.Width(), m + height * 0.45f)),
       Vertical(m, m + height * 0.45f, {Hex(pal::kWhite, 0.45f), Hex(pal::kWhite, 0.05f)}));
  Stroke(r, plate, 1.5f, c.border);
  TextStyle text{.size = style.fontSize, .color = c.text, .outline = c.textOutline, .outlineWidth = 2};
  text.align = style.align;
  // Any alignment but centre gets this left position.
  const int x = style.align == Align::kCenter ? r.Width() / 2 : kButtonMargin + style.textInset;
  // Centres the label, taking a line to be 1.25 times the font size, plus one pixel. At height 32
  // and size 18 that is (32 - 22) / 2 + 1 = 6 below the margin.
  const int y = kButtonMargin + c.drop + (height - c.drop - (style.fontSize + style.fontSize / 4)) / 2 + 1;
  DrawText(r, label, x, y, text);
  return r;
}

// The looks are numbered from 1 in the order given. At most the first is visible, and none if
// `shown` is false; the shape stays hidden either way.
void AddButton(Picture& p, const std::string& name, int left, int top, Raster shape, std::vector<Raster> looks,
               bool shown) {
  p.Add({.name = name, .left = left, .top = top, .pixels = std::move(shape), .hidden = true, .keepTransparency = true});
  for (std::size_t i = 0; i < looks.size(); ++i)
    p.Add({.name = name + "_" + std::to_string(i + 1), .left = left, .top = top, .pixels = std::move(looks[i]),
           .clipped = true, .hidden = i > 0 || !shown});
}

void AddPlateButton(Picture& p, const std::string& name, demo::layout::Rect r, const std::string& label,
                    const std::vector<Look>& looks, const PlateStyle& style, bool shown) {
  std::vector<Raster> rasters;
  for (Look look : looks) rasters.push_back(PlateLook(r.width, r.height, label, look, style));
  // `r` is the plate itself; subtracting the margin makes the plate, not its raster, land there.
  AddButton(p, name, r.left - kButtonMargin, r.top - kButtonMargin, PlateShape(r.width, r.height, style.radius),
            std::move(rasters), shown);
}

// Adds a blank base, a shadow and a body layer. The two ink layers carry their colour at alpha 0
// and keep their transparency, so the area looks empty although the colour is there. The alpha of
// the colours passed in is dropped.
void AddInkGroup(Picture& p, const std::string& name, demo::layout::Rect area, Color body, Color shadow,
                 int shadowOffset) {
  p.Add({.name = name, .left = area.left, .top = area.top, .pixels = Raster(area.width, area.height),
         .hidden = true, .keepTransparency = true});
  p.Add({.name = name + "_影", .left = area.left + shadowOffset, .top = area.top + shadowOffset,
         .pixels = Raster(area.width, area.height, WithAlpha(shadow, 0)), .clipped = true, .keepTransparency = true});
  Raster bodyInk(area.width, area.height);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) bodyInk.At(x, y) = WithAlpha(body, 0);
  p.Add({.name = name + "_本体", .left = area.left, .top = area.top, .pixels = std::move(bodyInk), .clipped = true,
         .keepTransparency = true});
}

Raster TextLine(const std::string& cp932, const TextStyle& style) {
  // Room for outline, shadow and blur on all sides. Size 16 with offset 1, blur 1 and no outline
  // gives 4, and a raster 16 + 4 + 8 = 28 high.
  const int pad = style.outlineWidth + style.shadowOffset + style.shadowBlur + 2;
  Raster r(Gothic().Width(cp932, style.size) + 2 * pad, style.size + style.size / 4 + 2 * pad);
  TextStyle s = style;
  // The x passed below is a left edge, so the caller's alignment must not apply: centred text
  // would run off the raster.
  s.align = Align::kLeft;
  DrawText(r, cp932, pad, pad, s);
  return r;
}

Raster Panel(int width, int height, Color top, Color bottom, Color border, float radius, int pad) {
  Raster r(width + 2 * pad, height + 2 * pad);
  const Shape body = RoundRect(pad, pad, width, height, radius);
  // The blur grows with the margin, to 6 for a margin of 8, and doesn't fall below 2.
  PaintMask(r, Blur(Coverage(Offset(body, 0, 3), r.Width(), r.Height()), std::max(2, pad - 2)), 0, 0,
            Hex(pal::kNavyDeep, 0.45f));
  Fill(r, body, Vertical(pad, pad + height, {top, bottom}));
  Stroke(r, Inflate(body, -3), 1.0f, WithAlpha(border, border.a * 0.5f));
  Stroke(r, body, 2.0f, border);
  return r;
}

Raster Backdrop(std::uint32_t accent, unsigned seed) {
  using demo::layout::kStageHeight;
  using demo::layout::kStageWidth;
  Raster r(kStageWidth, kStageHeight);
  Fill(r, Rect(0, 0, kStageWidth, kStageHeight),
       Vertical(0, kStageHeight, {Hex(pal::kNavyDeep), Hex(pal::kNavy), Hex(pal::kNavyLight)}));
  // Seeded by the caller, so the same seed repeats the same lights. An extra draw anywhere in the
  // loop would change all the lights after it.
  std::mt19937 random(seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  // Soft lantern lights far away.
  for (int i = 0; i < 26; ++i) {
    const float x = uniform(0, kStageWidth), y = uniform(0, kStageHeight), rad = uniform(6, 30);
    // Every third light, starting with the first, is gold: 9 of the 26. The others take the
    // accent.
    const Color c = i % 3 ? Hex(accent, uniform(0.05f, 0.16f)) : Hex(pal::kGold, uniform(0.04f, 0.12f));
    Fill(r, Circle(x, y, rad), Radial(x, y, rad, {c, WithAlpha(c, c.a * 0.6f)}));
  }
  // Long waves near the bottom.
  for (int i = 0; i < 5; ++i) {
    const float y = kStageHeight - 110 + i * 22.0f;
    for (int x = -40; x < kStageWidth; x += 80) {
      // Odd rows shift by 40, half of the 80-pixel wave, so crests lie over troughs. Starting at
      // -40 lets the waves run in from beyond the left edge.
      const float phase = (i % 2) * 40.0f;
      Fill(r, Curve({x + phase, y}, {x + phase + 20, y - 8}, {x + phase + 40, y}, 1.6f), Hex(pal::kSky, 0.10f + i * 0.03f));
      Fill(r, Curve({x + phase + 40, y}, {x + phase + 60, y + 8}, {x + phase + 80, y}, 1.6f), Hex(pal::kSky, 0.10f + i * 0.03f));
    }
  }
  return r;
}

void DrawHeading(Raster& r, const std::string& cp932, const std::string& latin, int x, int y) {
  DrawText(r, cp932, x, y, {.size = 30, .color = Hex(pal::kCream), .shadow = Hex(pal::kNavyDeep, 0.8f)});
  // Must be measured at the size the word was drawn with; the Latin word's place and the rule's
  // length both follow from it.
  const int w = Gothic().Width(cp932, 30);
  DrawText(r, latin, x + w + 14, y + 12, {.size = 14, .color = Hex(pal::kGold)});
  Fill(r, RoundRect(x, y + 42, w + 14 + Gothic().Width(latin, 14), 2, 1),
       Horizontal(x, x + w + 120, {Hex(pal::kGold), Hex(pal::kGold, 0)}));
}

}  // namespace mkdemo
