// A font file scaled to a character cell, with its glyphs rendered once and kept.
#pragma once

#include <windows.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/win32/gdi/font_match.h"

struct FT_FaceRec_;

namespace win32 {

// Coverage 0..255 per pixel, rows top-down, placed from the pen on the baseline.
struct Glyph {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  int advance = 0;  // how far the face itself moves the pen
  std::vector<BYTE> coverage;
};

enum class GlyphShades { kTwoLevel, kGrey };

class FontFace {
 public:
  FontFace(FT_FaceRec_* face, int cellHeight, int cellWidth, int ascent);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int CellHeight() const { return cellHeight_; }
  int CellWidth() const { return cellWidth_; }  // of a single-byte character
  int Ascent() const { return ascent_; }        // from the cell's top to the baseline

  // One CP932 character: a single byte, or a lead byte (high) and trail byte (low). A code that
  // CP932 lacks has an empty glyph; one the face lacks, the face's default glyph.
  const Glyph& GlyphOf(WORD code, GlyphShades shades) const;

 private:
  Glyph Render(WORD code, GlyphShades shades) const;

  FT_FaceRec_* face_;
  int cellHeight_;
  int cellWidth_;
  int ascent_;
  mutable std::unordered_map<std::uint32_t, Glyph> glyphs_;
};

// The face of a file scaled so that its ascent and descent fill the cell. A positive height is
// the cell height, a negative one the character (em) height, 0 a cell of 16. A width of 0 is
// the face's natural average width (the advance of "x") at that height; any other width
// stretches the face to it. Shared per file and cell and kept for the process's life; null
// when FreeType cannot read the file or the size is beyond any screen.
const FontFace* RealiseFontFace(const FontFile& file, LONG height, LONG width);

}  // namespace win32
