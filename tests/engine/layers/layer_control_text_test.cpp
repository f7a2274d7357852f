// The text layer: the wrap of single- and double-byte characters, pages, form
// feeds and escape sequences, the typing schedule, the font's grid, and a frame
// with a body ink and a shadow ink one pixel lower right.
#include "engine/layers/layer_control_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/blend_tables.h"
#include "frame_check.h"
#include "layer_stage.h"
#include "tools/psd/psd_writer.h"

namespace VRN {
namespace {

struct Colour {
  BYTE red, green, blue;
};
// The three colours differ in every channel, so a composed pixel shows which of them it came from.
constexpr Colour kShadow{40, 30, 90};
constexpr Colour kBody{255, 250, 230};
constexpr Colour kGround{90, 160, 120};

psdwriter::Layer Ink(int left, int top, int width, int height, Colour colour, const char* name) {
  const std::size_t n = static_cast<std::size_t>(width) * height;
  // The transparency is opaque throughout, so the ink is a full rectangle of one colour; the
  // glyphs come only from what DrawText later writes into the masks.
  const psdwriter::Bytes transparency(n, 255);
  return psdwriter::MakeLayer(left, top, width, height,
                              {psdwriter::Bytes(n, colour.red), psdwriter::Bytes(n, colour.green),
                               psdwriter::Bytes(n, colour.blue)},
                              &transparency, name);
}

// A text area of columns × lines cells of 8 × 16: a shadow ink at (1, 1) below a body ink at (0, 0).
psdwriter::Bytes InkDocument(int columns, int lines) {
  const int width = columns * 8, height = lines * 16;
  psdwriter::Document document;
  // One pixel more each way makes room for the shifted shadow: 44 × 3 cells give inks of 352 × 48
  // in a document of 353 × 49.
  document.width = width + 1;
  document.height = height + 1;
  const std::size_t n = static_cast<std::size_t>(document.width) * document.height;
  document.merged = {psdwriter::Bytes(n), psdwriter::Bytes(n), psdwriter::Bytes(n)};
  // The lowest layer comes first, so the body is part layer 1, the index by which the tests fetch
  // its mask.
  document.layers = {Ink(1, 1, width, height, kShadow, "shadow"), Ink(0, 0, width, height, kBody, "body")};
  return psdwriter::WriteDocument(document);
}

// Records the waits instead of sleeping; a skip may be requested from the n-th query on.
class RecordedText : public CLayerControlText {
 public:
  // The wait is recorded before the comparison, so an aborted wait is in the list too. The size is
  // at least 1 by then, which is why an abortAtWait of 0 aborts nothing.
  int Wait(DWORD milliseconds) override {
    waits.push_back(milliseconds);
    return waits.size() == abortAtWait ? 1 : 0;
  }
  // Counts the query before comparing: 4 lets three queries pass and answers yes from the fourth
  // on, while 0 answers yes from the first.
  bool IsSkipRequested() override { return ++skipQueries >= skipFromQuery; }

  std::vector<DWORD> waits;
  std::size_t abortAtWait = 0;  // 1-based; 0 never
  int skipQueries = 0;
  int skipFromQuery = 1 << 30;
};

class TextLayerTest : public ::testing::Test {
 protected:
  // 44 cells by 3 lines.
  void SetUp() override {
    FillTables();
    document_ = InkDocument(44, 3);
    ASSERT_EQ(text_.LoadPSD(document_.data(), document_.size(), 0, CLayerControlCompositor::kAutomaticCount), 1);
  }

  // The bytes DrawText consumed.
  std::ptrdiff_t Draw(const std::string& text) {
    return text_.DrawText(text.c_str(), 1, 1) - text.c_str();
  }

  // Declared before the text layer and so destroyed after it: the loaded bytes outlive the layer.
  psdwriter::Bytes document_;
  RecordedText text_;
};

// Counts characters, not bytes: a double-byte character adds two bytes each time.
std::string Repeat(const char* character, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

struct WrapCase {
  const char* character;
  int count;
  int line, column;
};

TEST_F(TextLayerTest, ALineOf44CellsHolds43SingleByteOr22DoubleByteCharacters) {
  const WrapCase cases[] = {{"A", 42, 0, 42}, {"A", 43, 1, 0}, {"あ", 21, 0, 42}, {"あ", 22, 1, 0}};
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.character);
    text_.ClearText(0, 0);
    const std::string text = Repeat(c.character, c.count);
    EXPECT_EQ(Draw(text), static_cast<std::ptrdiff_t>(text.size()));
    EXPECT_EQ(text_.GetLine(), c.line);
    EXPECT_EQ(text_.GetColumn(), c.column);
  }
}

struct StopCase {
  const char* name;
  std::string text;
  std::ptrdiff_t consumed;
  int line, column;
};

TEST_F(TextLayerTest, DrawingStopsAtTheEndOfAPage) {
  // The consumed count includes the byte that ends the page: 3 for "AB" and its form feed, which
  // leaves the cursor at column 2, whereas a filled page returns it to the first cell. In the
  // escape case 6 + 1 + 5 + 1 = 13 bytes yield two columns. Literals are split after a hex escape
  // because a following A or B would be read as another hex digit.
  const StopCase cases[] = {
      {"form feed", "AB\fCD", 3, 0, 2},
      {"line feeds fill the page", "A\nB\nC\nD", 6, 0, 0},
      {"wrapping fills the page", Repeat("A", 3 * 43) + "B", 3 * 43, 0, 0},
      {"escape sequences are not drawn", "\x1bT500\x1b" "A\x1bZ" "あ" "\x1b" "B", 13, 0, 2},
      {"an unended escape sequence runs to the end", "A\x1bT5", 4, 0, 1},
      {"a lead byte that ends the text", "A\x82", 2, 0, 1},
      {"control bytes are passed over", "A\x01\x7f" "B", 4, 0, 2},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    text_.ClearText(0, 0);
    EXPECT_EQ(Draw(c.text), c.consumed);
    EXPECT_EQ(text_.GetLine(), c.line);
    EXPECT_EQ(text_.GetColumn(), c.column);
  }
}

TEST_F(TextLayerTest, APauseEscapeWaitsUnlessASkipIsRequested) {
  text_.charDelay = 1;
  EXPECT_EQ(Draw("A\x1bT500\x1b" "B"), 8);
  // One wait for each of the two characters and, between them, one for the pause.
  ASSERT_EQ(text_.waits.size(), 3u);
  EXPECT_EQ(text_.waits[1], 500u);
  EXPECT_EQ(text_.GetColumn(), 2);

  text_.ClearText(0, 0);
  text_.waits.clear();
  // With a skip pending the pause makes no wait at all, while each character still makes one of 0
  // ms; hence two entries, not three.
  text_.skipFromQuery = 0;
  EXPECT_EQ(Draw("A\x1bT500\x1b" "B"), 8);
  EXPECT_EQ(text_.waits, (std::vector<DWORD>{0, 0}));
}

TEST_F(TextLayerTest, AnAbortedPauseReturnsItsEscape) {
  text_.charDelay = 1;
  // The second wait is the pause. The result 1 is the offset of the escape's first byte, so the
  // pause is not consumed although "A" is already drawn.
  text_.abortAtWait = 2;
  EXPECT_EQ(Draw("A\x1bT500\x1b" "B"), 1);
  EXPECT_EQ(text_.GetColumn(), 1);
}

TEST_F(TextLayerTest, CharactersAreScheduledByTheirBytesFromTheStart) {
  // Long delays, so that the time drawing takes cannot blur the schedule.
  text_.charDelay = 500;
  Draw(Repeat("あ", 10));
  ASSERT_EQ(text_.waits.size(), 10u);
  // Each wait is what is left of 1000, 2000, ... 10000 ms after the time drawing took.
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_LE(text_.waits[i], 1000 * (i + 1));
    EXPECT_GE(text_.waits[i] + 500, 1000 * (i + 1));
  }
}

TEST_F(TextLayerTest, ASkipRequestedMidwayDrawsTheRestWithoutWaiting) {
  text_.charDelay = 500;
  // The fourth query follows the third character, so waits[2] is the first to be 0. Wait is still
  // called for every character, which keeps the count at 6.
  text_.skipFromQuery = 4;  // the query before drawing, then one after each character
  Draw(Repeat("あ", 6));
  ASSERT_EQ(text_.waits.size(), 6u);
  EXPECT_GT(text_.waits[1], 0u);
  for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(text_.waits[i], 0u) << i;
}

TEST_F(TextLayerTest, ClearTextErasesTheInksAndReturnsToTheFirstCell) {
  Draw("あA");
  // Sums the non-zero mask pixels over all part layers, so text left behind in either ink would
  // show.
  const auto inkPixels = [&] {
    int count = 0;
    for (int i = 0; i < text_.GetPartLayerCount(); ++i) {
      const CDIBitmap* ink = text_.GetPartLayer(i)->GetMask();
      for (int y = 0; y < ink->GetHeight(); ++y)
        for (int x = 0; x < ink->GetWidth(); ++x) count += *ink->GetPixelAddress(x, y) != 0;
    }
    return count;
  };
  EXPECT_GT(inkPixels(), 0);
  text_.ClearText(0, 0);
  EXPECT_EQ(inkPixels(), 0);
  EXPECT_EQ(text_.GetColumn(), 0);
  EXPECT_EQ(text_.GetLine(), 0);
}

LOGFONTA Gothic(int height, int width, BYTE quality) {
  LOGFONTA font{};
  // To GDI a positive height means the cell height, not the character height, which is why 24 is
  // also the line height the test expects.
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = quality;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
  return font;
}

TEST_F(TextLayerTest, TheFontSetsTheGridAndAnAntialiasedFontShadesTheInks) {
  EXPECT_EQ(text_.GetLogFont().lfHeight, 16) << "the default font";
  ASSERT_EQ(text_.SetFont(Gothic(24, 12, ANTIALIASED_QUALITY)), 1);
  EXPECT_EQ(text_.GetCellWidth(), 12);
  EXPECT_EQ(text_.GetLineHeight(), 24);
  text_.SetCellSize(12, 36);
  EXPECT_EQ(text_.GetLineHeight(), 36);
  // Sizes that are not positive give the grid back to the font, here 12 × 24 again. The glyph
  // drawn next therefore takes two cells, the 24 × 24 square scanned below.
  text_.SetCellSize(-1, 0);
  EXPECT_EQ(text_.GetCellWidth(), 12);
  EXPECT_EQ(text_.GetLineHeight(), 24);

  Draw("永");
  const CDIBitmap* body = text_.GetPartLayer(1)->GetMask();
  int shades = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) shades += *body->GetPixelAddress(x, y) % 255 != 0;
  EXPECT_GT(shades, 0);
}

TEST(TextLayer, AComposedFrameShowsTheBodyOverItsShadow) {
  FillTables();
  const psdwriter::Bytes document = InkDocument(6, 2);
  CLayerControl root;
  ASSERT_TRUE(root.CreateImage(60, 40, 24));
  CLayerControl ground;
  ASSERT_TRUE(ground.CreateImage(60, 40, 24));
  ground.GetImage()->Fill(0, 0, 60, 40, RGB(kGround.red, kGround.green, kGround.blue));
  ground.Show(1, 0, 0, 0);
  root.AddLayer(&ground);
  CLayerControlText text;
  root.AddLayer(&text);
  ASSERT_EQ(text.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount), 1);
  const POINT at{5, 4};
  text.Move(at.x, at.y, 0, 0, 0);
  text.SetOrigin(1, 0);
  text.Show(1, 1, 1, 1);
  // Three cells on the first line and four on the second leave at least two of the six free, so
  // nothing wraps, the page does not fill and the text is consumed to its end.
  const std::string line = "Aあ\n漢字";
  ASSERT_EQ(text.DrawText(line.c_str(), 1, 1), line.c_str() + line.size());

  // Where the body ink holds the glyph the body shows; where only the glyph one
  // pixel up and left does, the shadow; elsewhere the ground.
  const CDIBitmap* glyph = text.GetPartLayer(1)->GetMask();
  // The bounds matter because the loop visits the whole frame and also asks for the pixel up and
  // left. Any non-zero value counts as covered, and since exact colours are expected, the default
  // font must write full coverage only.
  const auto covered = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < glyph->GetWidth() && y < glyph->GetHeight() && *glyph->GetPixelAddress(x, y);
  };
  int body = 0, shadow = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const int gx = x - at.x, gy = y - at.y;
      const Colour want = covered(gx, gy) ? kBody : covered(gx - 1, gy - 1) ? kShadow : kGround;
      body += covered(gx, gy);
      shadow += !covered(gx, gy) && covered(gx - 1, gy - 1);
      const BYTE* pixel = root.GetImage()->GetPixelAddress(x, y);
      // The frame stores blue, green, red, the reverse of the order in Colour.
      ASSERT_EQ(pixel[2], want.red) << x << "," << y;
      ASSERT_EQ(pixel[1], want.green) << x << "," << y;
      ASSERT_EQ(pixel[0], want.blue) << x << "," << y;
    }
  // With empty masks every pixel would be expected to be ground and the loop would pass, so a
  // minimum of both inks is required.
  EXPECT_GT(body, 40);
  EXPECT_GT(shadow, 20);
  EXPECT_TRUE(testing_support::FrameMatches(*root.GetImage(), 0x97d1586481b66944u, "text_body_and_shadow"));
}

// A story thread types while the window thread pumps: each character's masks are
// written on the typing thread and its cell recomposed and shown on the window's.
TEST(TextLayer, TextTypedOnAnotherThreadIsShownOnTheWindow) {
  layertest::Stage stage(64, 32, true);
  stage.viewport.CreateImage(64, 32, 24);
  CLayerControl ground;
  stage.viewport.AddLayer(&ground);
  layertest::MakeSolid(ground, 64, 32, RGB(kGround.red, kGround.green, kGround.blue));
  ground.Show(1, 1, 1, 1);
  CLayerControlText text;
  stage.viewport.AddLayer(&text);
  const psdwriter::Bytes document = InkDocument(6, 1);
  ASSERT_EQ(text.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount), 1);
  text.Show(1, 1, 1, 1);
  ASSERT_NE(text.GetOwnerThread(), 0u);
  text.charDelay = 1;

  const std::string line = "漢字";
  // Atomic because this thread polls it while the other one writes. The plain pointer needs no
  // lock: it is read only after the join.
  std::atomic<bool> done{false};
  LPCSTR end = nullptr;
  std::thread story([&] {
    end = text.DrawText(line.c_str(), 1, 1);
    done = true;
  });
  // Joining straight away would stop the message pump while the typing thread still has cells to
  // be shown by this one.
  while (!done) {
    layertest::Stage::Pump();
    Sleep(1);
  }
  story.join();
  EXPECT_EQ(end, line.c_str() + line.size());

  const CDIBitmap* body = text.GetPartLayer(1)->GetMask();
  int inked = 0;
  for (int y = 0; y < body->GetHeight(); ++y)
    for (int x = 0; x < body->GetWidth(); ++x) inked += *body->GetPixelAddress(x, y) != 0;
  const auto shown = stage.Shown();
  ASSERT_TRUE(shown);
  // Packed as 0x00RRGGBB, here 0xFFFAE6. The whole 32-bit value is compared, so the top byte of a
  // shown pixel has to be 0.
  const std::uint32_t bodyPixel = kBody.red << 16 | kBody.green << 8 | kBody.blue;
  int shownBody = 0;
  for (const std::uint32_t pixel : shown->pixels) shownBody += pixel == bodyPixel;
  EXPECT_GT(inked, 40);
  // Ground and shadow have other colours and nothing lies above the body ink, so each inked mask
  // pixel must appear on the window exactly once. The line before rules out a match of 0 with 0.
  EXPECT_EQ(shownBody, inked);
}

}  // namespace
}  // namespace VRN
