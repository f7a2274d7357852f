// Japanese labels drawn with FreeType from IPAGothic (found through fontconfig).
// Texts are CP932 bytes, like every other text of the title.
#pragma once

#include <memory>
#include <string>

#include "tools/mkdemo/raster.h"

namespace mkdemo {

class Font {
 public:
  // Throws std::runtime_error when no usable face is found.
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The text's coverage, `size` pixels per em, one line; the mask's height is
  // the line height and its baseline lies at 0.86 of the size.
  Mask Render(const std::string& cp932, int size) const;
  int Width(const std::string& cp932, int size) const;

 private:
  int WidthLocked(const std::string& cp932, int size) const;
  struct Face;
  std::unique_ptr<Face> face_;
};

// The process's font, opened at first use.
const Font& Gothic();

enum class Align { kLeft, kCenter, kRight };

struct TextStyle {
  int size = 20;
  Color color = Hex(0xFFFFFF);
  Color outline{0, 0, 0, 0};  // alpha 0: none
  int outlineWidth = 2;
  Color shadow{0, 0, 0, 0};  // alpha 0: none
  int shadowOffset = 2;
  int shadowBlur = 2;
  Align align = Align::kLeft;
};

// Draws the text with its outline and shadow; x is the left edge, the centre or
// the right edge by the alignment, y the top of the line.
void DrawText(Raster& r, const std::string& cp932, int x, int y, const TextStyle& style);

}  // namespace mkdemo
