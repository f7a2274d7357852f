// One double-byte character, 16 × 16, into an 8-bit DIB section: the text layer's call per
// character, warm and cold. Warm is the same character again, which the face's glyph cache
// holds; cold is each time a kanji not drawn before, so that its glyph is rendered and kept.
// The peer of both is FreeType rendering the same characters from the outline, each time, with
// a face of its own; the warm draw has FreeType's own glyph cache beside it as well. The peers
// place nothing into a surface.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/pixels_ratios.h"
#include "platform/win32/gdi/font_match.h"

namespace {

constexpr int kCellSize = 16;
const char kWarmCharacter[] = "\x82\xA0";  // "あ"
constexpr char32_t kWarmCodePoint = U'あ';

// Cold draws per run: the 6355 kanji of CP932 last for six runs (repetitions), after which
// every one has been drawn and cached.
constexpr int kColdDraws = 1000;

LOGFONTA Gothic16() {
  LOGFONTA font{};
  font.lfHeight = kCellSize;
  font.lfWidth = kCellSize / 2;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(font.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // "ＭＳ ゴシック" in CP932
  return font;
}

struct Kanji {
  char cp932[2];
  char32_t codePoint;
};

// The kanji of JIS levels 1 and 2 in CP932 order: lead bytes 0x88 to 0x9F and 0xE0 to 0xEA.
std::vector<Kanji> KanjiInCodeOrder() {
  std::vector<Kanji> kanji;
  for (int lead = 0x88; lead <= 0xEA; lead = lead == 0x9F ? 0xE0 : lead + 1)
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      WCHAR wide[2] = {};
      if (MultiByteToWideChar(CP_ACP, 0, bytes, 2, wide, 2) != 1) continue;
      if (wide[0] >= 0x4E00 && wide[0] <= 0x9FFF) kanji.push_back({{bytes[0], bytes[1]}, wide[0]});
    }
  return kanji;
}

const std::vector<Kanji>& AllKanji() {
  static const std::vector<Kanji> kanji = KanjiInCodeOrder();
  return kanji;
}

// The next kColdDraws kanji after those a benchmark's earlier runs took; empty when too few are left.
std::optional<std::vector<Kanji>> TakeUndrawn(std::size_t& taken) {
  const std::vector<Kanji>& all = AllKanji();
  if (all.size() - taken < kColdDraws) return std::nullopt;
  std::vector<Kanji> next(all.begin() + taken, all.begin() + taken + kColdDraws);
  taken += kColdDraws;
  return next;
}

// An 8-bit DIB section of one double-byte cell with the font selected, as the text layer draws.
class GlyphSurface {
 public:
  GlyphSurface() {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[256];
    } info{};
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kCellSize, kCellSize, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    const LOGFONTA description = Gothic16();
    font_ = CreateFontIndirectA(&description);
    oldFont_ = SelectObject(dc_, font_);
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, DIBINDEX(0));
    SetTextColor(dc_, DIBINDEX(255));
  }
  ~GlyphSurface() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(font_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  GlyphSurface(const GlyphSurface&) = delete;
  GlyphSurface& operator=(const GlyphSurface&) = delete;

  void Draw(const char* character) {
    TextOutA(dc_, 0, 0, character, 2);
    benchmark::DoNotOptimize(bits_);
  }

 private:
  void* bits_ = nullptr;
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ oldBitmap_;
  HFONT font_;
  HGDIOBJ oldFont_;
};

// The file of the face the engine draws with, opened by FreeType on its own at 16 pixels.
class FreeTypeFace {
 public:
  FreeTypeFace() : file_(win32::MatchFontFile(Gothic16())) {
    if (!file_ || FT_Init_FreeType(&library_)) return;
    if (FT_New_Face(library_, file_->path.c_str(), file_->index, &face_)) return;
    FT_Set_Pixel_Sizes(face_, kCellSize, kCellSize);
  }
  ~FreeTypeFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool Opened() const { return face_ != nullptr; }

  void Render(char32_t codePoint) {
    FT_Load_Char(face_, codePoint, FT_LOAD_TARGET_MONO);
    FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO);
    benchmark::DoNotOptimize(face_->glyph->bitmap.buffer);
  }

 private:
  std::optional<win32::FontFile> file_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// FreeType's cache subsystem over the same file: its small-bitmap cache, with the glyph index
// from the face's character map. Its character-map cache is left out: in a process that has
// initialised fontconfig, as this one has, a lookup in it makes the next bitmap lookup render
// the glyph again.
class FreeTypeCache {
 public:
  FreeTypeCache() : file_(win32::MatchFontFile(Gothic16())) {
    if (!file_ || FT_Init_FreeType(&library_)) return;
    if (FTC_Manager_New(library_, 0, 0, 0, &OpenFace, nullptr, &manager_) || FTC_SBitCache_New(manager_, &bitmaps_) ||
        FTC_Manager_LookupFace(manager_, FaceId(), &face_))
      face_ = nullptr;
  }
  ~FreeTypeCache() {
    if (manager_) FTC_Manager_Done(manager_);
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeCache(const FreeTypeCache&) = delete;
  FreeTypeCache& operator=(const FreeTypeCache&) = delete;

  bool Opened() const { return face_ != nullptr; }

  void Fetch(char32_t codePoint) {
    FTC_ImageTypeRec type{FaceId(), kCellSize, kCellSize, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO};
    FTC_SBit bitmap = nullptr;
    FTC_SBitCache_Lookup(bitmaps_, &type, FT_Get_Char_Index(face_, codePoint), &bitmap, nullptr);
    benchmark::DoNotOptimize(bitmap->buffer);
  }

 private:
  FTC_FaceID FaceId() { return &*file_; }

  static FT_Error OpenFace(FTC_FaceID id, FT_Library library, FT_Pointer, FT_Face* face) {
    const auto* file = static_cast<const win32::FontFile*>(id);
    return FT_New_Face(library, file->path.c_str(), file->index, face);
  }

  std::optional<win32::FontFile> file_;
  FT_Library library_ = nullptr;
  FTC_Manager manager_ = nullptr;
  FTC_SBitCache bitmaps_ = nullptr;
  FT_Face face_ = nullptr;  // the manager's, kept open by it
};

void BM_WarmTextOutA(benchmark::State& state) {
  GlyphSurface surface;
  for (auto _ : state) surface.Draw(kWarmCharacter);
}
BENCHMARK(BM_WarmTextOutA)->Unit(benchmark::kNanosecond);

void BM_WarmFreeTypeRender(benchmark::State& state) {
  FreeTypeFace face;
  if (!face.Opened()) return state.SkipWithError("no face to render with");
  for (auto _ : state) face.Render(kWarmCodePoint);
}
BENCHMARK(BM_WarmFreeTypeRender)->Unit(benchmark::kNanosecond);

void BM_WarmFreeTypeCache(benchmark::State& state) {
  FreeTypeCache cache;
  if (!cache.Opened()) return state.SkipWithError("no face to render with");
  for (auto _ : state) cache.Fetch(kWarmCodePoint);
}
BENCHMARK(BM_WarmFreeTypeCache)->Unit(benchmark::kNanosecond);

void BM_ColdTextOutA(benchmark::State& state) {
  static std::size_t taken = 0;
  const auto kanji = TakeUndrawn(taken);
  if (!kanji) return state.SkipWithError("every kanji has been drawn already");
  GlyphSurface surface;
  auto next = kanji->begin();
  for (auto _ : state) surface.Draw((next++)->cp932);
}
BENCHMARK(BM_ColdTextOutA)->Iterations(kColdDraws)->Unit(benchmark::kNanosecond);

void BM_ColdFreeTypeRender(benchmark::State& state) {
  static std::size_t taken = 0;
  const auto kanji = TakeUndrawn(taken);
  if (!kanji) return state.SkipWithError("every kanji has been rendered already");
  FreeTypeFace face;
  if (!face.Opened()) return state.SkipWithError("no face to render with");
  auto next = kanji->begin();
  for (auto _ : state) face.Render((next++)->codePoint);
}
BENCHMARK(BM_ColdFreeTypeRender)->Iterations(kColdDraws)->Unit(benchmark::kNanosecond);

// A cold benchmark's name as its runs report it.
std::string ColdRun(const char* name) { return std::string(name) + "/iterations:" + std::to_string(kColdDraws); }

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv,
                                    {{"BM_WarmTextOutA", "BM_WarmFreeTypeRender"},
                                     {"BM_WarmTextOutA", "BM_WarmFreeTypeCache"},
                                     {ColdRun("BM_ColdTextOutA"), ColdRun("BM_ColdFreeTypeRender")}});
}
