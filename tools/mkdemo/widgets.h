// The title's common pieces: panels, button looks, clipping groups for buttons
// and ink groups for text layers, and the backdrop of the menu screens.
#pragma once

#include <string>
#include <vector>

#include "demo/layout.h"
#include "tools/mkdemo/font.h"
#include "tools/mkdemo/picture.h"
#include "tools/mkdemo/shapes.h"

namespace mkdemo {

Color Palette(std::uint32_t rgb, float alpha = 1.0f);

enum class Look {
  kNormal,      // at rest
  kHot,         // under the pointer or the keyboard focus
  kHeld,        // held down or chosen
  kChecked,     // a chosen option
  kCheckedHot,  // a chosen option under the pointer
};

// Space around a button's plate for its glow; all layers of a button share it.
constexpr int kButtonMargin = 4;

struct PlateStyle {
  int fontSize = 20;
  float radius = 10;
  Align align = Align::kCenter;
  int textInset = 16;  // for left-aligned labels
};

// A rounded plate with its label in one look; the raster is the plate's size
// plus kButtonMargin on every side.
Raster PlateLook(int width, int height, const std::string& label, Look look, const PlateStyle& style = {});
// The clickable shape of a plate (same size as its looks).
Raster PlateShape(int width, int height, float radius);

// A button as a clipping group: the base layer (its name and shape), then its
// looks clipped to it; only the first look shows in the merged image, and
// none when the button is not `shown` there.
void AddButton(Picture& p, const std::string& name, int left, int top, Raster shape, std::vector<Raster> looks,
               bool shown = true);
// A button drawn with plates: one look per entry of `looks`, at the rectangle.
void AddPlateButton(Picture& p, const std::string& name, demo::layout::Rect r, const std::string& label,
                    const std::vector<Look>& looks, const PlateStyle& style = {}, bool shown = true);

// A text layer as an ink group: the base layer is the text area, the inks are
// a body over it and a shadow `shadowOffset` pixels right and down, both
// transparent until text is drawn into them.
void AddInkGroup(Picture& p, const std::string& name, demo::layout::Rect area, Color body, Color shadow,
                 int shadowOffset);

// A single layer holding a text line, with outline and shadow.
Raster TextLine(const std::string& cp932, const TextStyle& style);

// A rounded, softly shadowed panel of the given size (the raster is larger by
// `pad` on every side for the shadow).
Raster Panel(int width, int height, Color top, Color bottom, Color border, float radius, int pad);

// The menu screens' backdrop: night sea blue with lantern lights and waves;
// `accent` tints the lights.
Raster Backdrop(std::uint32_t accent, unsigned seed);
// A heading with an underline, drawn onto a backdrop.
void DrawHeading(Raster& r, const std::string& cp932, const std::string& latin, int x, int y);

}  // namespace mkdemo
