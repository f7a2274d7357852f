// One double-byte character, 16 × 16, into an 8-bit DIB section: the text layer's call per
// character. The peer is FreeType rendering the same glyph of the same face on its own.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <windows.h>

#include <cstring>

#include "bench/pixels_ratios.h"
#include "platform/win32/gdi/font_match.h"

namespace {

LOGFONTA Gothic16() {
  LOGFONTA font{};
  font.lfHeight = 16;
  font.lfWidth = 8;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(font.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // "ＭＳ ゴシック" in CP932
  return font;
}

void BM_TextOutA(benchmark::State& state) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16, 16, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const LOGFONTA description = Gothic16();
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, DIBINDEX(0));
  SetTextColor(dc, DIBINDEX(255));
  const char character[] = "\x82\xA0";  // "あ"
  for (auto _ : state) {
    TextOutA(dc, 0, 0, character, 2);
    benchmark::DoNotOptimize(bits);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteDC(dc);
  DeleteObject(bitmap);
}
BENCHMARK(BM_TextOutA)->Unit(benchmark::kNanosecond);

void BM_FreeTypeRender(benchmark::State& state) {
  const auto file = win32::MatchFontFile(Gothic16());
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (!file || FT_Init_FreeType(&library) || FT_New_Face(library, file->path.c_str(), file->index, &face)) {
    state.SkipWithError("no face to render with");
    return;
  }
  FT_Set_Pixel_Sizes(face, 16, 16);
  for (auto _ : state) {
    FT_Load_Char(face, U'あ', FT_LOAD_TARGET_MONO);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
    benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeRender)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv, {{"BM_TextOutA", "BM_FreeTypeRender"}});
}
