// Fonts: a LOGFONTA realised on a face fontconfig chooses and FreeType scales.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/font_face.h"
#include "platform/win32/gdi/gdi_objects.h"

using namespace win32;

namespace {

// Matches a file, scales it, and records the cell actually obtained in place of the requested
// size, so a request for an em height of -20 reads back as a positive cell height. Null when no
// file matches or the face cannot be scaled.
std::unique_ptr<FontObject> Realise(const LOGFONTA& description) {
  const std::optional<FontFile> file = MatchFontFile(description);
  if (!file) return nullptr;
  const FontFace* face = RealiseFontFace(*file, description.lfHeight, description.lfWidth);
  if (!face) return nullptr;
  auto font = std::make_unique<FontObject>();
  font->realised = description;
  font->realised.lfHeight = face->CellHeight();
  font->realised.lfWidth = face->CellWidth();
  // Borrowed: faces are shared between fonts and kept for the process's life, so deleting the font
  // leaves the face alone.
  font->face = face;
  return font;
}

}  // namespace

namespace win32 {

// Made on first use and entered in the handle table once. The stock mark makes DeleteObject leave
// it alone, so the handle kept here stays valid.
HFONT StockFont() {
  static HFONT stock = [] {
    LOGFONTA description{};
    description.lfHeight = 16;
    description.lfCharSet = SHIFTJIS_CHARSET;
    description.lfPitchAndFamily = FIXED_PITCH;
    std::strcpy(description.lfFaceName, "System");
    std::unique_ptr<FontObject> font = Realise(description);
    if (!font) {  // a desktop without fonts: DCs still hold a font, which draws nothing
      font = std::make_unique<FontObject>();
      font->realised = description;
    }
    font->stock = true;
    return static_cast<HFONT>(InsertGdiObject(std::move(font)));
  }();
  return stock;
}

}  // namespace win32

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* description) {
  if (!description) return nullptr;
  std::unique_ptr<FontObject> font = Realise(*description);
  return font ? static_cast<HFONT>(InsertGdiObject(std::move(font))) : nullptr;
}

// Answers for fonts only; other objects give 0. A null buffer asks for the size needed, a short
// buffer gets the leading bytes, and a negative size copies nothing.
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  const auto* font = LookupGdiObjectAs<FontObject>(object);
  if (!font) return 0;
  if (!buffer) return sizeof(LOGFONTA);
  const int copied = std::clamp(size, 0, static_cast<int>(sizeof(LOGFONTA)));
  std::memcpy(buffer, &font->realised, copied);
  return copied;
}
