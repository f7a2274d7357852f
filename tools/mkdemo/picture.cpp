/*
 * Turns a stack of float-colour layers into the bytes of a layered PSD. Encode first flattens the
 * visible layers over white for the merged image, then converts each layer, hidden ones too, into
 * separate 8-bit planes and passes the document to psdwriter. Stacking follows the order of Add
 * calls, so the bottom layer must be added first.
 */
#include "tools/mkdemo/picture.h"

#include <cmath>

namespace mkdemo {
namespace {

// Rounds to nearest after clamping: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f); }

// Judges alpha after rounding, so 0.999 still counts as opaque because it is stored as 255.
bool IsOpaque(const Raster& r) {
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (Byte(r.At(x, y).a) != 255) return false;
  return true;
}

// Colour planes red, green, blue. Colour under full transparency is kept: the
// inks of text layers are transparent colour that glyphs later uncover.
std::vector<psdwriter::Bytes> Planes(const Raster& r) {
  std::vector<psdwriter::Bytes> planes(3, psdwriter::Bytes(r.Width() * r.Height()));
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const Color& c = r.At(x, y);
      const std::size_t i = y * r.Width() + x;
      planes[0][i] = Byte(c.r);
      planes[1][i] = Byte(c.g);
      planes[2][i] = Byte(c.b);
    }
  return planes;
}

psdwriter::Bytes AlphaPlane(const Raster& r) {
  psdwriter::Bytes plane(r.Width() * r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) plane[y * r.Width() + x] = Byte(r.At(x, y).a);
  return plane;
}

}  // namespace

// The reference points into the vector and may dangle after the next Add, so finish changing a
// layer before adding another.
PictureLayer& Picture::Add(PictureLayer layer) {
  layers_.push_back(std::move(layer));
  return layers_.back();
}

PictureLayer& Picture::AddBackground(const std::string& name, Raster pixels) {
  return Add({.name = name, .pixels = std::move(pixels)});
}

Raster Picture::Merged() const {
  Raster out(width_, height_, Hex(0xFFFFFF));
  for (const PictureLayer& l : layers_)
    if (!l.hidden) Over(out, l.pixels, l.left, l.top, l.opacity / 255.0f);
  return out;
}

psdwriter::Bytes Picture::Encode() const {
  psdwriter::Document d;
  d.width = width_;
  d.height = height_;
  d.merged = Planes(Merged());
  for (const PictureLayer& l : layers_) {
    const psdwriter::Bytes alpha = AlphaPlane(l.pixels);
    // An opaque layer gets no alpha plane unless keepTransparency asks for one.
    const bool withAlpha = l.keepTransparency || !IsOpaque(l.pixels);
    psdwriter::Layer layer = psdwriter::MakeLayer(l.left, l.top, l.pixels.Width(), l.pixels.Height(),
                                                  Planes(l.pixels), withAlpha ? &alpha : nullptr, l.name);
    layer.clipping = l.clipped ? 1 : 0;
    // Bit 1 of the PSD layer flags marks a hidden layer.
    layer.flags = l.hidden ? 2 : 0;
    layer.opacity = l.opacity;
    d.layers.push_back(std::move(layer));
  }
  return psdwriter::WriteDocument(d);
}

}  // namespace mkdemo
