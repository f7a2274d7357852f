/*
 * Turns a font file and a requested size into a shared FontFace, and character codes into coverage
 * bitmaps. RealiseFontFace takes the FreeType lock and works out the cell from the face's design
 * metrics, then reuses or creates the face for that file and cell. GlyphOf takes the same lock and
 * renders a glyph the first time it is asked for. Neither cache evicts anything, so the pointers
 * and references handed out stay valid while the process runs.
 */
#include "platform/win32/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/win32/kernel/wide_text.h"

namespace win32 {
namespace {

constexpr int kDefaultCellHeight = 16;
constexpr long long kLargestCell = 1024;  // pixels; a glyph beyond this is no screen text

// FreeType serves one thread at a time: the library, every face and every glyph cache are
// used under this lock.
std::mutex& FreeTypeLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

FT_Library Library() {
  // Tried once: if FreeType fails to start, the null stays and every later Realise returns null.
  static FT_Library library = [] {
    FT_Library opened = nullptr;
    return FT_Init_FreeType(&opened) == 0 ? opened : nullptr;
  }();
  return library;
}

// What decides a face's scale, in design units.
struct DesignMetrics {
  double unitsPerEm;
  double ascender;
  double height;        // ascender plus descender
  double averageWidth;  // the advance of "x", or half an em without one
};

std::optional<DesignMetrics> MetricsOf(FT_Face face) {
  // The descender is normally negative, so subtracting it adds the depth below the baseline.
  const double height = face->ascender - face->descender;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || height <= 0) return std::nullopt;
  double averageWidth = face->units_per_EM / 2.0;
  if (FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.horiAdvance > 0)
    averageWidth = static_cast<double>(face->glyph->metrics.horiAdvance);
  return DesignMetrics{static_cast<double>(face->units_per_EM), static_cast<double>(face->ascender), height,
                       averageWidth};
}

int CellHeightOf(LONG height, const DesignMetrics& metrics) {
  if (height > 0) return height;
  // A negative height is an em size and is enlarged to the cell. With 1000 units per em and a
  // height of 1200, -20 becomes 20 * 1200 / 1000 = 24.
  if (height < 0) return std::max(1L, std::lround(-static_cast<double>(height) * metrics.height / metrics.unitsPerEm));
  return kDefaultCellHeight;
}

int CellWidthOf(LONG width, int cellHeight, const DesignMetrics& metrics) {
  if (width != 0) return std::abs(width);
  // The natural width at this cell height: an average of 500 units in a cell of 24 over 1200 units
  // gives 10 pixels. The floor of 1 keeps tiny sizes from vanishing.
  return std::max(1L, std::lround(metrics.averageWidth * cellHeight / metrics.height));
}

using FaceKey = std::tuple<std::string, int, int, int>;  // path, index, cell height, cell width

// Never destroyed, so no FontFace runs its destructor during process exit while fonts may still
// point at it.
std::map<FaceKey, std::unique_ptr<FontFace>>& Faces() {
  static auto* faces = new std::map<FaceKey, std::unique_ptr<FontFace>>;
  return *faces;
}

// Closes a face that did not become a FontFace.
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using OpenedFace = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// Runs with the FreeType lock held. The file is opened even for a cached face, because the cell
// that forms the key depends on its metrics.
const FontFace* Realise(const FontFile& file, LONG height, LONG width) {
  if (!Library()) return nullptr;
  FT_Face opened = nullptr;
  if (FT_New_Face(Library(), file.path.c_str(), file.index, &opened) != 0) return nullptr;
  OpenedFace face(opened);
  const std::optional<DesignMetrics> metrics = MetricsOf(face.get());
  if (!metrics) return nullptr;
  const int cellHeight = CellHeightOf(height, *metrics);
  const int cellWidth = CellWidthOf(width, cellHeight, *metrics);
  // Checked again after scaling: an em height of -1000 passes the caller's limit but may need a
  // cell of 1200.
  if (cellHeight > kLargestCell || cellWidth > kLargestCell) return nullptr;

  auto& faces = Faces();
  const FaceKey key{file.path, file.index, cellHeight, cellWidth};
  // The key holds the resulting cell, so an em request and a cell request that meet at the same
  // size share one face. The one just opened closes itself on return.
  if (auto it = faces.find(key); it != faces.end()) return it->second.get();
  // Back from cell to em, separately for each axis. With the metrics above, 24 by 10 gives an em
  // of 20 by 20, undistorted; a width of 5 gives 10 by 20, squeezed to half.
  const double emHeight = cellHeight * metrics->unitsPerEm / metrics->height;
  const double emWidth = cellWidth * metrics->unitsPerEm / metrics->averageWidth;
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel.
  if (FT_Set_Char_Size(face.get(), std::lround(emWidth * 64), std::lround(emHeight * 64), 72, 72) != 0)
    return nullptr;
  const int ascent = static_cast<int>(std::lround(metrics->ascender * emHeight / metrics->unitsPerEm));
  auto realised = std::make_unique<FontFace>(face.release(), cellHeight, cellWidth, ascent);
  return faces.emplace(key, std::move(realised)).first->second.get();
}

// A code above 0xFF is split into lead and trail byte: 0x82A0 decodes to U+3042, while 0x41 is the
// single byte "A". Pairs that decode to two characters, such as 0x4142, are rejected.
std::optional<char32_t> CodePointOf(WORD code) {
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
  const std::string_view character = code > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1);
  const auto wide = Utf16FromCp932(character);
  if (!wide || wide->size() != 1) return std::nullopt;
  return (*wide)[0];
}

}  // namespace

FontFace::FontFace(FT_FaceRec_* face, int cellHeight, int cellWidth, int ascent)
    : face_(face), cellHeight_(cellHeight), cellWidth_(cellWidth), ascent_(ascent) {}

FontFace::~FontFace() { FT_Done_Face(face_); }

const Glyph& FontFace::GlyphOf(WORD code, GlyphShades shades) const {
  std::lock_guard guard(FreeTypeLock());
  // The code fills the low 16 bits and the shade sits above them, so both renderings of a
  // character are kept side by side. Empty glyphs are cached too, and a failing code is not tried
  // again.
  const std::uint32_t key = code | static_cast<std::uint32_t>(shades) << 16;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, Render(code, shades)).first;
  return it->second;  // nodes stay where they are: the reference outlives the lock
}

// Needs the FreeType lock: the face has a single glyph slot, which the next load overwrites, so
// the pixels are copied out here.
Glyph FontFace::Render(WORD code, GlyphShades shades) const {
  const std::optional<char32_t> codePoint = CodePointOf(code);
  if (!codePoint) return Glyph{};
  const bool grey = shades == GlyphShades::kGrey;
  if (FT_Load_Char(face_, *codePoint, grey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO) != 0 ||
      FT_Render_Glyph(face_->glyph, grey ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
    return Glyph{};
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance comes in 1/64 pixel, so 640 becomes 10.
  Glyph glyph{slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
              static_cast<int>(slot->advance.x >> 6), {}};
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  BYTE* out = glyph.coverage.data();
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    // Grey rows hold a byte per pixel, two-level rows a bit per pixel with the leftmost highest.
    // Pixel 10 is bit 5 of byte 1, widened to 0 or 255.
    for (int x = 0; x < glyph.width; ++x)
      *out++ = grey ? row[x] : ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255;
  }
  return glyph;
}

const FontFace* RealiseFontFace(const FontFile& file, LONG height, LONG width) {
  // Refusing huge values first, in long long, keeps the abs and rounding further down within int.
  if (std::llabs(height) > kLargestCell || std::llabs(width) > kLargestCell) return nullptr;
  std::lock_guard guard(FreeTypeLock());
  return Realise(file, height, width);
}

}  // namespace win32
