/*
 * Turns CP932 text into coverage masks through one FreeType face and paints them onto a raster. A
 * string is converted to UTF-32 first, then its glyphs are loaded one by one and merged along a
 * moving pen. The face's pixel size and glyph slot are shared state, so measuring and rendering
 * both hold the same lock from setting the size to the last glyph. DrawText takes the finished
 * mask and derives the outline and the shadow from it.
 */
#include "tools/mkdemo/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace mkdemo {
namespace {

// Used when fontconfig does not start or offers no IPA face. Nothing checks here that the file
// exists; if it does not, the Font constructor throws.
constexpr const char* kFallbackPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

std::string FindFontFile() {
  std::string path = kFallbackPath;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // Fontconfig answers with the nearest font when the family asked for is not installed, so the
    // family name is checked before the file is accepted.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)).find("IPA") != std::string::npos)
      path = reinterpret_cast<char*>(file);  // copied before the match is destroyed
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcFini();  // the font file is all that is needed; fontconfig's caches go
  return path;
}

std::u32string Decode(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  // A CP932 character takes one or two bytes and becomes four, so four bytes per input byte always
  // suffice: "ab" needs 8. The extra 4 keep the buffer non-empty for an empty text.
  std::vector<char> out(cp932.size() * 4 + 4);
  char* in = const_cast<char*>(cp932.data());
  std::size_t inLeft = cp932.size(), outLeft = out.size();
  char* o = out.data();
  const std::size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("text is not CP932: " + cp932);
  std::u32string text;
  for (const char* p = out.data(); p < o; p += 4) {
    char32_t c = 0;
    // Little-endian bytes are joined from the last to the first: 41 00 00 00 gives 0x41. The cast
    // keeps bytes above 0x7F from being sign-extended into the code point.
    for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>(p[i]);
    text.push_back(c);
  }
  return text;
}

}  // namespace

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::mutex lock;  // a FreeType face serves one thread at a time
};

Font::Font() : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library)) throw std::runtime_error("FreeType does not start");
  const std::string path = FindFontFile();
  if (FT_New_Face(face_->library, path.c_str(), 0, &face_->face))
    throw std::runtime_error("cannot open the font " + path);
}

Font::~Font() {
  // The face goes before its library, because FT_Done_FreeType also frees the faces still open in
  // it.
  if (face_->face) FT_Done_Face(face_->face);
  if (face_->library) FT_Done_FreeType(face_->library);
}

int Font::Width(const std::string& cp932, int size) const {
  std::lock_guard<std::mutex> hold(face_->lock);
  return WidthLocked(cp932, size);
}

// The caller must hold the lock. Render calls this instead of Width because the mutex is not
// recursive and a second lock would hang. Advances are in 1/64 pixel, so 640 becomes 10. A
// character that fails to load adds nothing, and Render skips it likewise.
int Font::WidthLocked(const std::string& cp932, int size) const {
  FT_Set_Pixel_Sizes(face_->face, 0, size);
  int pen = 0;
  for (char32_t c : Decode(cp932)) {
    if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT)) continue;
    pen += static_cast<int>(face_->face->glyph->advance.x >> 6);
  }
  return pen;
}

Mask Font::Render(const std::string& cp932, int size) const {
  const int lineHeight = size + size / 4;
  const int baseline = size * 86 / 100;
  std::lock_guard<std::mutex> hold(face_->lock);
  Mask mask(std::max(1, WidthLocked(cp932, size) + 2), lineHeight);
  FT_Set_Pixel_Sizes(face_->face, 0, size);
  int pen = 0;
  for (char32_t c : Decode(cp932)) {
    if (FT_Load_Char(face_->face, c, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face_->face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row)
      for (unsigned col = 0; col < g->bitmap.width; ++col) {
        const int x = pen + g->bitmap_left + static_cast<int>(col), y = baseline - g->bitmap_top + static_cast<int>(row);
        // A glyph may reach left of the pen or beyond the line; those pixels are dropped rather
        // than written outside the mask.
        if (x < 0 || y < 0 || x >= mask.Width() || y >= mask.Height()) continue;
        const float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
        // Where neighbouring glyphs overlap, the stronger coverage stays; a sum could exceed 1.
        mask.At(x, y) = std::max(mask.At(x, y), v);
      }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return mask;
}

const Font& Gothic() {
  // Built by the first caller, with other threads waiting for it. If the constructor throws, the
  // next call tries again.
  static const Font font;
  return font;
}

void DrawText(Raster& r, const std::string& cp932, int x, int y, const TextStyle& style) {
  // Room on every side for the outline, the blur and the shifted shadow. The default style gives 2
  // + 2 + 2 = 6 pixels, which are taken off x and y again below so that the glyphs stay in place.
  const int pad = std::max(style.outlineWidth, style.shadowBlur) + style.shadowOffset + 2;
  const Mask glyphs = Gothic().Render(cp932, style.size);
  Mask padded(glyphs.Width() + 2 * pad, glyphs.Height() + 2 * pad);
  for (int gy = 0; gy < glyphs.Height(); ++gy)
    for (int gx = 0; gx < glyphs.Width(); ++gx) padded.At(gx + pad, gy + pad) = glyphs.At(gx, gy);
  int left = x - pad;
  if (style.align == Align::kCenter) left -= glyphs.Width() / 2;
  if (style.align == Align::kRight) left -= glyphs.Width();
  const int top = y - pad;
  // The shadow is cast by the outlined body when there is an outline. The painting order is
  // shadow, outline, glyphs: the outline is a solid, thickened copy of the text, so it has to lie
  // underneath.
  const Mask body = style.outline.a > 0 ? Dilate(padded, style.outlineWidth) : padded;
  if (style.shadow.a > 0)
    PaintMask(r, Blur(body, style.shadowBlur), left + style.shadowOffset, top + style.shadowOffset, style.shadow);
  if (style.outline.a > 0) PaintMask(r, body, left, top, style.outline);
  PaintMask(r, padded, left, top, style.color);
}

}  // namespace mkdemo
