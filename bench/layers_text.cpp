// What one typed character costs the text layer: DrawText of one double-byte
// character with a body ink and a shadow ink one pixel lower right, inside a
// 640 × 480 stage — TextOutA of the glyph, its copy into both ink masks and the
// recomposition of the cell. Beside it, in the same run, the glyph alone and a
// memcpy of the cell's pixel bytes, so that the share of each step shows; the
// recomposition and flush of the cell alone show the rest's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <windows.h>

#include "bench/pixels_ratios.h"
#include "engine/graphics/blend_tables.h"
#include "engine/graphics/dib_section.h"
#include "engine/layers/layer_control.h"
#include "engine/layers/layer_control_text.h"
#include "tools/psd/psd_writer.h"

namespace {

using namespace VRN;

constexpr int kStageWidth = 640, kStageHeight = 480;
constexpr int kFontWidth = 8, kFontHeight = 16;
constexpr int kColumns = 44, kLines = 3;  // the message window's text area
const char kCharacter[] = "\x82\xA0";     // "あ" in CP932

// Both inks' cells of a double-byte character: the shadow reaches one pixel further right and down.
constexpr int kCellWidth = 2 * kFontWidth + 1, kCellHeight = kFontHeight + 1;
constexpr std::size_t kCellBytes = static_cast<std::size_t>(kCellWidth) * kCellHeight * 3;

psdwriter::Layer Ink(int left, int top, int width, int height, BYTE red, BYTE green, BYTE blue, const char* name) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  const psdwriter::Bytes transparency(n, 255);
  return psdwriter::MakeLayer(left, top, width, height,
                              {psdwriter::Bytes(n, red), psdwriter::Bytes(n, green), psdwriter::Bytes(n, blue)},
                              &transparency, name);
}

// A shadow ink at (1, 1) below a body ink at (0, 0) over the text area.
psdwriter::Bytes InkDocument() {
  const int width = kColumns * kFontWidth, height = kLines * kFontHeight;
  psdwriter::Document document;
  document.width = width + 1;
  document.height = height + 1;
  const std::size_t n = static_cast<std::size_t>(document.width) * document.height;
  document.merged = {psdwriter::Bytes(n), psdwriter::Bytes(n), psdwriter::Bytes(n)};
  document.layers = {Ink(1, 1, width, height, 40, 30, 90, "shadow"), Ink(0, 0, width, height, 255, 250, 230, "body")};
  return psdwriter::WriteDocument(document);
}

// A text layer that can be sent back to its first cell without erasing its inks.
class TextAtFirstCell : public CLayerControlText {
 public:
  void ReturnToFirstCell() {
    column = 0;
    line = 0;
  }
};

// A text layer with its inks as a child of the stage, shown and empty.
struct TextOnStage {
  CLayerControl stage;
  TextAtFirstCell text;
  bool loaded = false;

  TextOnStage() {
    stage.CreateImage(kStageWidth, kStageHeight, 24);
    stage.AddLayer(&text);
    const psdwriter::Bytes document = InkDocument();
    loaded = text.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount) != 0;
    text.Move(40, 360, 0, 0, 0);
    text.Show(1, 1, 1, 1);
    text.charDelay = 0;
  }
};

void BM_DrawTextCharacter(benchmark::State& state) {
  TextOnStage scene;
  if (!scene.loaded) {
    state.SkipWithError("the ink document did not load");
    return;
  }
  for (auto _ : state) {
    scene.text.ReturnToFirstCell();
    benchmark::DoNotOptimize(scene.text.DrawText(kCharacter, 1, 0));
  }
}
BENCHMARK(BM_DrawTextCharacter)->Unit(benchmark::kNanosecond);

// The step after the glyph and the masks: the cell recomposed from both inks and flushed into the stage.
void BM_RecomposeCell(benchmark::State& state) {
  TextOnStage scene;
  if (!scene.loaded) {
    state.SkipWithError("the ink document did not load");
    return;
  }
  scene.text.DrawText(kCharacter, 1, 0);
  const RECT cell{0, 0, kCellWidth, kCellHeight};
  for (auto _ : state) {
    scene.text.Recompose(&cell, 1, 0);
    benchmark::DoNotOptimize(scene.text.Flush(1, 1));
  }
}
BENCHMARK(BM_RecomposeCell)->Unit(benchmark::kNanosecond);

// The text layer's glyph surface: two cells of the default font, 8-bit, with its font selected.
void BM_GlyphTextOutA(benchmark::State& state) {
  LOGFONTA description{};
  description.lfHeight = kFontHeight;
  description.lfWidth = kFontWidth;
  description.lfCharSet = SHIFTJIS_CHARSET;
  description.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(description.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // "ＭＳ ゴシック"
  HFONT font = CreateFontIndirectA(&description);
  CDIBSection glyph;
  if (!font || !glyph.Create(2 * kFontWidth, kFontHeight, 8)) {
    state.SkipWithError("no font or glyph surface");
    if (font) DeleteObject(font);
    return;
  }
  const HDC dc = glyph.GetDC();
  const HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, DIBINDEX(0));
  SetTextColor(dc, DIBINDEX(255));
  for (auto _ : state) {
    TextOutA(dc, 0, 0, kCharacter, 2);
    benchmark::DoNotOptimize(glyph.bits);
  }
  SelectObject(dc, oldFont);
  glyph.Destroy();
  DeleteObject(font);
}
BENCHMARK(BM_GlyphTextOutA)->Unit(benchmark::kNanosecond);

void BM_MemcpyCell(benchmark::State& state) {
  std::vector<BYTE> from(kCellBytes, 7), to(kCellBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(kCellBytes));
}
BENCHMARK(BM_MemcpyCell)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  FillTables();
  return pixelsbench::RunWithRatios(argc, argv,
                                    {{"BM_GlyphTextOutA", "BM_DrawTextCharacter"},
                                     {"BM_RecomposeCell", "BM_DrawTextCharacter"},
                                     {"BM_DrawTextCharacter", "BM_MemcpyCell"}});
}
