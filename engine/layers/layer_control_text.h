// A layer that types Japanese text character by character, with a delay per
// byte. Its part layers, loaded from a PSD document, are the inks of the text
// (a body, a shadow a pixel lower right): each character is drawn once with GDI
// into a small glyph surface, whose coverage is then written into the mask of
// every ink at the character's cell, so the text takes its colours, textures
// and offsets from the document and the inks' masks hold the text itself.
#pragma once

#include <windows.h>

#include <cstddef>

#include "engine/graphics/dib_section.h"
#include "engine/layers/layer_control_compositor.h"

namespace VRN {

class CLayerControlText : public CLayerControlCompositor {
 public:
  CLayerControlText();
  ~CLayerControlText() override;

  // Makes the font and the glyph surface (two cells wide); the cell becomes the
  // realised font's. 0 when the font cannot be made: the layer then has no glyph
  // surface and draws nothing visible.
  int SetFont(const LOGFONTA& description);
  // The top-left corner of the text area inside the layer.
  int SetOrigin(int x, int y);
  // The grid of the text; a size that is not positive takes the font's.
  int SetCellSize(int width, int height);
  // Erases all text and moves to the first cell; the recomposition's result.
  int ClearText(int mark, int flush);
  // Draws until the text ends, a page is full or ends with a form feed, or the
  // drawing is aborted; answers the position of the first byte not drawn.
  // "\x1bT<ms>\x1b" pauses unless a skip is requested; any other sequence
  // between escape bytes is passed over.
  LPCSTR DrawText(LPCSTR text, int mark, int flush);
  // Loads the inks, which show no text yet. 1 on success; a failure leaves the layer cleared.
  int LoadPSD(const void* psd, std::size_t size, INT_PTR first, int count);
  // The default font and no delay, origin, grid or position.
  void ResetText();
  // Drops the glyph surface, the font and the inks, then resets the text.
  void Clear();

  const LOGFONTA& GetLogFont() const { return logFont; }
  int GetCellWidth() const { return cellWidth; }
  int GetLineHeight() const { return lineHeight; }
  int GetColumn() const { return column; }
  int GetLine() const { return line; }

  // Milliseconds per byte of text; 0 draws without delay.
  DWORD charDelay = 0;

 protected:
  int ownsFont = 1;
  HFONT font = nullptr;
  LOGFONTA logFont{};  // as realised
  int originX = 0;
  int originY = 0;
  int cellWidth = 0;
  int lineHeight = 0;
  int column = 0;
  int line = 0;
  CDIBSection glyphSurface;

 private:
  void DeleteFont();
  // Draws one character of len bytes at the current cell into every ink and
  // recomposes its cell; the position then moves on. false when the page is full.
  bool DrawCharacter(LPCSTR character, int len, int mark, int flush);
  // Moves to the next line; false when that fills the page (the line is then 0).
  bool NextLine();
  // Passes over an escape sequence at `escape`, pausing for "T<ms>" unless
  // fast; the byte after it, or null when the pause was aborted.
  LPCSTR PassEscape(LPCSTR escape, bool fast);
};

}  // namespace VRN
