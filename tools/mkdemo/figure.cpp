/*
 * Draws one standing character by filling shapes over one another: back hair, body, face, front
 * hair, and at last an outline beneath them all. Nothing but this order decides what hides what,
 * so a part moved to another place in it would vanish or cover its neighbours. Frame gives the
 * parts a common middle, head centre and body scale. Coordinates are in figure units with y
 * growing downwards, and the raster's zoom turns them into pixels.
 */
#include "tools/mkdemo/figure.h"

#include <cmath>

#include "tools/mkdemo/shapes.h"

namespace mkdemo {
namespace {

using demo::HairStyle;
using demo::OutfitKind;

// DrawFigure casts its expression number to this type, so the order is part of its interface: 0 is
// normal, 5 shy.
enum Expression { kNormal, kSmile, kAngry, kSurprised, kSad, kShy };

// A factor below 1 darkens; the result is always opaque, so callers that want it thinner wrap it
// in WithAlpha.
Color Shade(std::uint32_t rgb, float f) {
  Color c = Hex(rgb);
  return {c.r * f, c.g * f, c.b * f, 1};
}

Color Lighten(std::uint32_t rgb, float f) { return Mix(Hex(rgb), Hex(0xFFFFFF), f); }

// Light from the upper left: a surface fades to its shade towards the right.
Paint Lit(std::uint32_t rgb, float left, float right) {
  return Horizontal(left, right, {Lighten(rgb, 0.12f), Hex(rgb), Shade(rgb, 0.82f)});
}

// The head's shapes ignore s and keep their size for every height. In the body it scales the half
// widths of shoulders, waist and hips and the drop to the waist.
struct Frame {
  float cx;     // the figure's middle
  float headY;  // the head's centre
  float s;      // body scale
};

// Painted before everything else, so only what reaches out past the head and body stays visible.
void HairBack(Raster& r, const demo::Appearance& a, const Frame& f) {
  const float cx = f.cx, hy = f.headY;
  // The gradient has the same length for every style. A bob ends at hy + 70 and so shows only the
  // lighter upper part of it.
  const Paint paint = Vertical(hy - 60, hy + 260, {Lighten(a.hairColor, 0.1f), Shade(a.hairColor, 0.75f)});
  switch (a.hair) {
    case HairStyle::kLong:
      Fill(r, Union(Circle(cx, hy - 4, 66), RoundRect(cx - 72, hy - 10, 144, 250, 40)), paint);
      break;
    case HairStyle::kBob:
      Fill(r, Union(Circle(cx, hy - 4, 66), RoundRect(cx - 70, hy - 10, 140, 80, 30)), paint);
      break;
    case HairStyle::kTwinBraids:
      Fill(r, Circle(cx, hy - 4, 64), paint);
      // Each braid is a chain of six ellipses, 28 apart and 36 high, so neighbours overlap by 8.
      // They narrow from a half width of 15 to 10 while drifting outwards from 58 to 68.
      for (int side : {-1, 1})
        for (int k = 0; k < 6; ++k) Fill(r, Ellipse(cx + side * (58 + k * 2), hy + 40 + k * 28, 15 - k, 18), paint);
      break;
    case HairStyle::kPonytail:
      Fill(r, Circle(cx, hy - 4, 65), paint);
      Fill(r, Polygon({{cx + 40, hy - 50}, {cx + 80, hy - 30}, {cx + 96, hy + 60}, {cx + 78, hy + 150}, {cx + 56, hy + 40}}), paint);
      break;
    // Only the round back of the head; HairFront adds the spikes.
    case HairStyle::kShortSpiky:
      Fill(r, Circle(cx, hy - 6, 63), paint);
      break;
    case HairStyle::kBun:
      Fill(r, Union(Circle(cx, hy - 4, 64), Circle(cx, hy - 70, 30)), paint);
      break;
  }
}

// Comes after Face so that the locks fall over the forehead. The pieces are first joined into one
// shape and filled once, which lets a single gradient run through them without seams.
void HairFront(Raster& r, const demo::Appearance& a, const Frame& f) {
  const float cx = f.cx, hy = f.headY;
  const Paint paint = Vertical(hy - 70, hy + 10, {Lighten(a.hairColor, 0.18f), Hex(a.hairColor)});
  // The crown over the top of the head, then locks over the forehead.
  Shape crown = Intersect(Circle(cx, hy - 2, 62), Rect(cx - 80, hy - 90, 160, 58));
  // Seven spikes stand 18 apart at the foot and 22 apart at the tip, so they fan out. The tips
  // rise from hy - 76 in the middle to hy - 82 at the sides. The second polygon is the jagged
  // fringe.
  if (a.hair == HairStyle::kShortSpiky) {
    for (int k = -3; k <= 3; ++k)
      crown = Union(crown, Polygon({{cx + k * 18.0f - 14, hy - 40}, {cx + k * 18.0f + 14, hy - 40}, {cx + k * 22.0f, hy - 76 - std::abs(k) * 2.0f}}));
    crown = Union(crown, Polygon({{cx - 58, hy - 36}, {cx + 58, hy - 36}, {cx + 40, hy - 14}, {cx + 20, hy - 28}, {cx, hy - 12}, {cx - 22, hy - 28}, {cx - 44, hy - 12}}));
  } else {
    // Five locks, each 32 wide and 22 from the next, overlap by 10 and leave no gap at the top.
    // The middle tip hangs to hy - 6, the outer ones to hy.
    for (int k = -2; k <= 2; ++k) {
      const float x = cx + k * 22.0f;
      crown = Union(crown, Polygon({{x - 16, hy - 40}, {x + 16, hy - 40}, {x + 4 + k * 2.0f, hy - 6 + std::abs(k) * 3.0f}}));
    }
    // Side locks framing the face.
    for (int side : {-1, 1})
      crown = Union(crown, Polygon({{cx + side * 50.0f, hy - 40}, {cx + side * 64.0f, hy - 20}, {cx + side * 60.0f, hy + 44}, {cx + side * 48.0f, hy + 20}}));
  }
  Fill(r, crown, paint);
  // A ring of shine.
  Fill(r, Intersect(Subtract(Circle(cx - 6, hy - 6, 54), Circle(cx - 6, hy - 2, 48)), Rect(cx - 44, hy - 62, 70, 16)),
       WithAlpha(Lighten(a.hairColor, 0.6f), 0.7f));
  // Zero means no accessory, so a pure black one cannot be chosen.
  if (a.hairAccessory) {
    // A ponytail gets a tie at its root; the other styles get a bow of two triangles with a darker
    // knot.
    if (a.hair == HairStyle::kPonytail) {
      Fill(r, Ellipse(cx + 48, hy - 46, 10, 8), Hex(a.hairAccessory));
    } else {
      Fill(r, Polygon({{cx + 26, hy - 58}, {cx + 48, hy - 70}, {cx + 46, hy - 46}}), Hex(a.hairAccessory));
      Fill(r, Polygon({{cx + 26, hy - 58}, {cx + 6, hy - 72}, {cx + 8, hy - 48}}), Hex(a.hairAccessory));
      Fill(r, Circle(cx + 26, hy - 58, 5), Shade(a.hairAccessory, 0.8f));
    }
  }
}

// Paints neck, arms and a torso in the main colour, then lets the outfit's case cover parts of it.
// The torso runs to the image's lower edge, so the figure has no feet. Skin at the neckline is
// painted again inside each case, because the torso hides it.
void Body(Raster& r, const demo::Outfit& o, const demo::Appearance& a, const Frame& f) {
  const float cx = f.cx, top = f.headY + 62, bottom = kFigureHeight;
  const float shoulder = 64 * f.s, waist = 44 * f.s, hip = 58 * f.s, waistY = top + 150 * f.s;
  // Neck and arms first, the torso over them.
  Fill(r, RoundRect(cx - 13, f.headY + 40, 26, 40, 8), Lit(a.skin, cx - 13, cx + 13));
  Fill(r, Rect(cx - 13, f.headY + 58, 26, 10), WithAlpha(Shade(a.skin, 0.8f), 0.6f));
  for (int side : {-1, 1}) {
    // sx is the middle of the shoulder. The arm moves 14 outwards on its way to 40 below the
    // waist, where the hand covers its end.
    const float sx = cx + side * shoulder;
    Fill(r, Polygon({{sx - 14, top + 12}, {sx + 14, top + 12}, {sx + side * 14 + 10, waistY + 40}, {sx + side * 14 - 12, waistY + 40}}),
         Lit(o.kind == OutfitKind::kYukata ? o.main : a.skin, sx - 20, sx + 20));
    Fill(r, Ellipse(sx + side * 14, waistY + 48, 11, 14), Lit(a.skin, sx, sx + 20));
    // Short sleeves (a robe's sleeves are the whole arm already).
    if (o.kind != OutfitKind::kYukata)
      Fill(r, Polygon({{sx - 16, top + 10}, {sx + 16, top + 10}, {sx + side * 8 + 14, top + 70}, {sx + side * 8 - 14, top + 70}}),
           Lit(o.main, sx - 20, sx + 20));
  }
  // The points go round the outline from the left shoulder over the right side and back; the order
  // matters, as each edge joins two neighbours.
  const std::vector<Point> torso = {{cx - shoulder, top + 14}, {cx - shoulder + 14, top}, {cx + shoulder - 14, top}, {cx + shoulder, top + 14},
                                    {cx + waist, waistY},       {cx + hip, bottom},      {cx - hip, bottom},       {cx - waist, waistY}};
  const Paint main = Lit(o.main, cx - shoulder, cx + shoulder);
  Fill(r, Polygon(torso), main);
  // The torso from the waist down, for outfits with a separate lower part. Cutting it from the
  // torso itself keeps both edges in line.
  const Shape below = Intersect(Polygon(torso), Rect(cx - 100, waistY, 200, bottom - waistY));
  switch (o.kind) {
    case OutfitKind::kSailorUniform:
      Fill(r, below, Lit(o.accent, cx - hip, cx + hip));
      Fill(r, Polygon({{cx - shoulder + 6, top + 4}, {cx - 20, top}, {cx, top + 70}, {cx + 20, top}, {cx + shoulder - 6, top + 4}, {cx + 30, top + 44}, {cx, top + 92}, {cx - 30, top + 44}}),
           Hex(o.accent));
      Fill(r, Polygon({{cx - 16, top}, {cx, top + 60}, {cx + 16, top}}), Lit(a.skin, cx - 16, cx + 16));
      Stroke(r, Polygon({{cx - shoulder + 6, top + 4}, {cx - 30, top + 44}, {cx, top + 92}, {cx + 30, top + 44}, {cx + shoulder - 6, top + 4}, {cx, top + 96}}), 2, Hex(0xFFFFFF, 0.8f));
      Fill(r, Polygon({{cx - 24, top + 82}, {cx + 24, top + 82}, {cx + 8, top + 96}, {cx + 16, top + 130}, {cx, top + 104}, {cx - 16, top + 130}, {cx - 8, top + 96}}), Hex(o.trim));
      // The pleats start 22 apart at the waist and end 26 apart at the bottom, so the skirt seems
      // to widen.
      for (int k = 0; k < 5; ++k) Fill(r, Segment({cx - hip + 12 + k * 22.0f, waistY + 8}, {cx - hip + 4 + k * 26.0f, bottom}, 1.2f), Shade(o.accent, 0.7f));
      break;
    case OutfitKind::kCasual:
      Fill(r, below, Lit(o.accent, cx - hip, cx + hip));
      for (int side : {-1, 1}) Fill(r, RoundRect(cx + side * 28 - 7, top + 4, 14, waistY - top, 5), Hex(o.accent));
      Fill(r, Ellipse(cx, top + 6, 22, 10), Lit(a.skin, cx - 20, cx + 20));
      Fill(r, Circle(cx, top + 60, 14), Hex(o.trim, 0.9f));
      break;
    case OutfitKind::kCafeApron:
      // The apron starts 50 below the shoulders but is as high as the whole body, so its lower
      // round corners fall outside the image.
      Fill(r, RoundRect(cx - 42, top + 50, 84, bottom - top, 10), Lit(o.accent, cx - 42, cx + 42));
      Fill(r, Rect(cx - waist - 4, waistY - 8, 2 * waist + 8, 12), Hex(o.accent));
      for (int side : {-1, 1}) Fill(r, Segment({cx + side * 40.0f, top + 52}, {cx + side * 22.0f, top}, 5), Hex(o.accent));
      Fill(r, Polygon({{cx - 12, top}, {cx, top + 20}, {cx + 12, top}}), Lit(a.skin, cx - 12, cx + 12));
      Fill(r, Ellipse(cx, top + 8, 10, 6), Hex(o.trim));
      break;
    case OutfitKind::kYukata:
      for (int k = 0; k < 18; ++k) {
        // Fixed steps with a remainder scatter the dots without a random source, so each drawing
        // of the robe has the same pattern. At height 1 the span is 108: dot 3 lies at 111 % 108 =
        // 3 from the left start and 159 below the first row.
        const float x = cx - shoulder + 10 + (k * 37) % static_cast<int>(2 * shoulder - 20), y = top + 20 + (k * 53) % 300;
        // Cut to the torso, since dots near its edge would otherwise spill over the arms and the
        // background.
        Fill(r, Intersect(Circle(x, y, 6), Polygon(torso)), Hex(o.trim, 0.8f));
      }
      Fill(r, Polygon({{cx - 26, top}, {cx + 30, top + 110}, {cx + 38, top + 100}, {cx - 14, top}}), Shade(o.main, 0.7f));
      Fill(r, Polygon({{cx - 18, top}, {cx + 18, top}, {cx + 6, top + 80}}), Lit(a.skin, cx - 18, cx + 18));
      // The sash follows the dots and the collar so that it lies over them; its knot sits to the
      // right of the middle.
      Fill(r, Rect(cx - waist - 6, waistY - 24, 2 * waist + 12, 40), Lit(o.accent, cx - waist, cx + waist));
      Fill(r, RoundRect(cx + 10, waistY - 18, 40, 28, 8), Shade(o.accent, 0.9f));
      break;
    case OutfitKind::kBoysUniform:
      Fill(r, below, Lit(o.accent, cx - hip, cx + hip));
      Fill(r, Polygon({{cx - 18, top}, {cx, top + 26}, {cx + 18, top}}), Lit(a.skin, cx - 18, cx + 18));
      Fill(r, Polygon({{cx - 6, top + 22}, {cx + 6, top + 22}, {cx + 10, top + 120}, {cx, top + 134}, {cx - 10, top + 120}}), Hex(o.trim));
      for (int side : {-1, 1}) Fill(r, Polygon({{cx + side * 18.0f, top}, {cx + side * 44.0f, top + 10}, {cx + side * 6.0f, top + 30}}), Lighten(o.main, 0.3f));
      break;
    case OutfitKind::kBlouseAndSkirt:
      Fill(r, below, Lit(o.accent, cx - hip, cx + hip));
      // Two panels in the trim colour leave a strip of the main colour between them, 40 wide at
      // the neck and 20 at the waist.
      for (int side : {-1, 1})
        Fill(r, Polygon({{cx + side * 20.0f, top}, {cx + side * shoulder, top + 14}, {cx + side * waist, waistY}, {cx + side * 10.0f, waistY}}), Lit(o.trim, cx - shoulder, cx + shoulder));
      Fill(r, Polygon({{cx - 14, top}, {cx, top + 24}, {cx + 14, top}}), Lit(a.skin, cx - 14, cx + 14));
      break;
  }
}

// A smiling eye is a closed arc and ends here early. The others are built up from the white, the
// iris, the pupil, a glint and the upper lash, each over the one before.
void Eye(Raster& r, float x, float y, const demo::Appearance& a, Expression e, int side) {
  const Color lash = Shade(a.hairColor, 0.45f);
  if (e == kSmile) {
    Fill(r, Curve({x - 12, y + 2}, {x, y - 10}, {x + 12, y + 2}, 3.5f), lash);
    return;
  }
  // Scales the heights only: the white's half height of 13 becomes 16.25 when surprised and 9.75
  // when angry, and the lash moves along with it.
  const float open = e == kSurprised ? 1.25f : e == kAngry ? 0.75f : e == kSad ? 0.85f : 1.0f;
  // A shy look moves the iris, pupil and glint of both eyes 3 to the left.
  const float look = e == kShy ? -side * 0.0f - 3.0f : 0.0f;
  Fill(r, Ellipse(x, y, 11, 13 * open), Hex(0xFFFFFF));
  // Cut to the white, because an iris shifted by 3 reaches the white's edge and would stick out at
  // its curve.
  Fill(r, Intersect(Ellipse(x + look, y + 1, 8, 11 * open), Ellipse(x, y, 11, 13 * open)),
       Vertical(y - 11, y + 11, {Shade(a.eyeColor, 0.6f), Hex(a.eyeColor), Lighten(a.eyeColor, 0.35f)}));
  Fill(r, Ellipse(x + look, y + 1, 4, 6 * open), Shade(a.eyeColor, 0.35f));
  Fill(r, Circle(x + look - 3, y - 4 * open, 2.6f), Hex(0xFFFFFF));
  Fill(r, Curve({x - 13, y - 9 * open}, {x, y - 16 * open}, {x + 13, y - 8 * open}, 3.2f), lash);
  if (e == kSad) Fill(r, Curve({x - 10, y + 10}, {x, y + 14}, {x + 10, y + 10}, 1.2f), WithAlpha(lash, 0.6f));
}

// Features go over the head's ellipse from the eyes to the mouth; glasses follow the eyes so that
// the frames stay on top.
void Face(Raster& r, const demo::Appearance& a, const Frame& f, Expression e) {
  const float cx = f.cx, hy = f.headY;
  Fill(r, Ellipse(cx, hy + 4, 52, 56), Radial(cx - 16, hy - 10, 80, {Lighten(a.skin, 0.25f), Hex(a.skin), Shade(a.skin, 0.9f)}));
  // Ears.
  for (int side : {-1, 1}) Fill(r, Ellipse(cx + side * 50.0f, hy + 8, 8, 12), Hex(a.skin));
  const float ey = hy + 10;
  for (int side : {-1, 1}) Eye(r, cx + side * 22.0f, ey, a, e, side);
  const Color brow = Shade(a.hairColor, 0.6f);
  for (int side : {-1, 1}) {
    const float bx = cx + side * 22.0f, by = ey - 22;
    float inner = 0, outer = 0;
    // inner is the end of the brow near the nose, and positive values move down. Anger lowers it
    // by 6 and lifts the outer end by 3; sad and shy brows tilt the other way.
    if (e == kAngry) inner = 6, outer = -3;
    if (e == kSad || e == kShy) inner = -5, outer = 3;
    if (e == kSurprised) inner = outer = -5;
    Fill(r, Segment({bx - side * 10.0f, by + inner}, {bx + side * 10.0f, by + outer}, 3), brow);
  }
  if (e == kShy || e == kSmile)
    for (int side : {-1, 1}) Fill(r, Ellipse(cx + side * 30.0f, ey + 18, 12, 6), Hex(0xF27A7A, e == kShy ? 0.55f : 0.3f));
  if (a.glasses)
    for (int side : {-1, 1}) Stroke(r, RoundRect(cx + side * 22.0f - 16, ey - 13, 32, 26, 10), 2.2f, Hex(0x5A4A6A));
  const float my = hy + 36;
  const Color lip = Hex(0xB8504A);
  switch (e) {
    case kNormal: Fill(r, Curve({cx - 7, my}, {cx, my + 3}, {cx + 7, my}, 2), lip); break;
    case kSmile:
      // The rectangle keeps the lower half of the ellipse, an open mouth with a flat top. The
      // tongue below is cut to the same ellipse, as it would reach 1 past the mouth's lower edge.
      Fill(r, Intersect(Ellipse(cx, my - 1, 11, 9), Rect(cx - 12, my - 1, 24, 12)), Hex(0xC85A5A));
      Fill(r, Intersect(Ellipse(cx, my + 5, 6, 4), Ellipse(cx, my - 1, 11, 9)), Hex(0xF29A9A));
      break;
    case kAngry: Fill(r, Curve({cx - 8, my + 3}, {cx, my - 2}, {cx + 8, my + 3}, 2.2f), lip); break;
    case kSurprised: Fill(r, Ellipse(cx, my + 2, 5, 7), Hex(0xA84848)); break;
    case kSad: Fill(r, Curve({cx - 8, my + 4}, {cx, my - 1}, {cx + 8, my + 4}, 1.8f), lip); break;
    case kShy: Fill(r, Curve({cx - 8, my}, {cx - 3, my + 3}, {cx + 2, my}, 1.8f), lip), Fill(r, Curve({cx + 2, my}, {cx + 6, my + 3}, {cx + 9, my}, 1.8f), lip); break;
  }
}

}  // namespace

// costume must be a valid index into the character's costumes, and expression a value of
// Expression.
Raster DrawFigure(const demo::Character& character, int costume, int expression, float zoom) {
  const demo::Appearance& a = character.look;
  const int width = static_cast<int>(kFigureWidth * zoom), height = static_cast<int>(kFigureHeight * zoom);
  Raster r(width, height);
  // Set before any drawing, so the parts can keep to figure units whatever the image size.
  r.SetZoom(zoom);
  // A shorter figure stands lower in the image: height 1 puts the head's centre at 104, height 0.9
  // at 126.
  const Frame f{kFigureWidth / 2.0f, 104 + (1.0f - a.height) * 220, a.height};
  HairBack(r, a, f);
  Body(r, character.costumes[costume], a, f);
  Face(r, a, f, static_cast<Expression>(expression));
  HairFront(r, a, f);
  // A soft outline in the hair's dark tone around the whole figure.
  const Mask alpha = AlphaOf(r);
  // The dilation counts in pixels, so the zoom is applied by hand: 2 at zoom 1, 3 at zoom 1.3.
  const Mask grown = Dilate(alpha, static_cast<int>(std::lround(2 * zoom)));
  // A second raster is needed because the outline belongs under the figure. The grown silhouette
  // is filled first and the figure laid over it, which leaves only the rim showing.
  Raster outlined(width, height);
  PaintMask(outlined, grown, 0, 0, Shade(a.hairColor, 0.35f));
  Over(outlined, r, 0, 0);
  return outlined;
}

}  // namespace mkdemo
