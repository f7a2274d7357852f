// TextOutA into DIB sections: character cells, palette indexes, shades, background modes and
// the edges of the surface.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/gdi/text_surface.h"

namespace {

using testing_support::GothicFont;
using testing_support::TextSurface;

// Draws text with TextOutA into DIB sections of a known fill, then reads the pixels back to tell
// ink, cell background and untouched surface apart. The tests follow one order: build a
// TextSurface, select the font, set the colours, draw, and scan the pixels through At. Palette
// surfaces are filled with 7, which differs from the indexes 0 and 255 that UseIndexes sets, so a
// pixel still at 7 was not drawn on.
constexpr BYTE kUntouched = 7;

// The glyph surface of the text layer: background index 0, glyph index 255.
void UseIndexes(TextSurface& surface) {
  // With the opaque mode a cell's inkless pixels are written too, so a drawn cell shows up against
  // the fill even where the glyph is blank.
  SetBkMode(surface.Dc(), OPAQUE);
  // DIBINDEX names a colour table entry directly, so the surface receives exactly 0 and 255 with
  // no search for a near colour.
  SetBkColor(surface.Dc(), DIBINDEX(0));
  SetTextColor(surface.Dc(), DIBINDEX(255));
}

// The length is passed along, so a text with an embedded zero byte reaches TextOutA whole.
bool Draw(TextSurface& surface, int x, int y, const std::string& text) {
  return TextOutA(surface.Dc(), x, y, text.data(), static_cast<int>(text.size()));
}

// One text and the columns its pixels must fall in. The upper bounds are exclusive: ink from 16 to
// 24 means columns 16 to 23.
struct CellCase {
  const char* text;
  BYTE quality;
  int inkFrom, inkTo;  // the columns all ink lies in
  int lastCellFrom;    // ink must reach this column: the last cell is drawn into
  int cellsTo;         // where the drawn cells end
};

TEST(TextOut, CharactersFillTheirCellsWithTwoIndexesOnly) {
  // Cells are 8 pixels wide. In the third case the single-byte character takes columns 0 to 7 and
  // the double-byte one 8 to 23, so the last cell starts at 16.
  const CellCase cases[] = {
      {"A", DEFAULT_QUALITY, 0, 8, 0, 8},
      {"あ", DEFAULT_QUALITY, 0, 16, 8, 16},  // a double-byte character spans two cells
      {"Aあ", DEFAULT_QUALITY, 0, 24, 16, 24},
      {"あ", ANTIALIASED_QUALITY, 0, 16, 8, 16},        // a palette surface takes no shades
      {"\x81\x20" "A", DEFAULT_QUALITY, 16, 24, 16, 24},  // a pair CP932 lacks: two empty cells
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.text);
    // At 40 × 20 the surface is larger than the widest case, 24 × 16, which leaves columns and
    // rows outside the cells to check for spills.
    TextSurface surface(40, -20, 8, kUntouched);
    ASSERT_TRUE(surface.UseFont(GothicFont(16, 8, c.quality)));
    UseIndexes(surface);
    ASSERT_TRUE(Draw(surface, 0, 0, c.text));
    int inkInLastCell = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) {
        const BYTE v = *surface.At(x, y);
        // This test comes first, so that ink or background beyond the cells counts as a spill and
        // is not accepted as a valid index.
        if (x >= c.cellsTo || y >= 16) {
          ASSERT_EQ(v, kUntouched) << x << "," << y << " lies outside the cells";
        } else if (v == 255) {
          ASSERT_TRUE(x >= c.inkFrom && x < c.inkTo) << x << "," << y;
          // The comparison adds 1 or 0, which counts the ink at or right of the last cell's start.
          inkInLastCell += x >= c.lastCellFrom;
        } else {
          ASSERT_EQ(v, 0) << x << "," << y;
        }
      }
    EXPECT_GT(inkInLastCell, 5);
  }
}

TEST(TextOut, UndecodableBytesDrawNothing) {
  // The explicit length 2 matters for the last text: built from the bare literal, the string would
  // end before its zero byte and hold just the lead byte.
  for (const std::string& text : {std::string("\x82"), std::string("\x80"), std::string("\xFD"),
                                 std::string("\x81\x7F", 2), std::string("\x81\x00", 2)}) {
    TextSurface surface(24, -16, 8, kUntouched);
    ASSERT_TRUE(surface.UseFont(GothicFont(16, 8)));
    UseIndexes(surface);
    EXPECT_TRUE(Draw(surface, 0, 0, text));
    // Just the glyph index is ruled out; both the background 0 and the fill 7 pass.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 24; ++x) ASSERT_NE(*surface.At(x, y), 255) << x << "," << y;
  }
}

TEST(TextOut, RgbColoursOnAPaletteSurfaceTakeTheNearestEntry) {
  TextSurface surface(16, -16, 8, kUntouched);
  ASSERT_TRUE(surface.UseFont(GothicFont(16, 8)));
  // Entry i of the colour table is the grey (i, i, i). For (3, 2, 4) the squared distance is 2 to
  // entry 3 but 5 to entries 2 and 4; in the same way (250, 251, 252) falls on 251.
  SetBkColor(surface.Dc(), RGB(3, 2, 4));
  SetTextColor(surface.Dc(), RGB(250, 251, 252));
  ASSERT_TRUE(Draw(surface, 0, 0, "W"));
  // The set covers the whole 8 × 16 cell, so an unfilled pixel would add the value 7 and a shade
  // would add a third index.
  std::set<BYTE> values;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) values.insert(*surface.At(x, y));
  EXPECT_EQ(values, (std::set<BYTE>{3, 251}));
}

struct ShadeCase {
  BYTE quality;
  // Whether values strictly between black and white are expected.
  bool greys;
};

TEST(TextOut, AntialiasedFontsShadeColourSurfaces) {
  for (const ShadeCase c : {ShadeCase{ANTIALIASED_QUALITY, true}, ShadeCase{NONANTIALIASED_QUALITY, false},
                            ShadeCase{DEFAULT_QUALITY, false}}) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    TextSurface surface(16, -16, 24, 0);
    ASSERT_TRUE(surface.UseFont(GothicFont(16, 8, c.quality)));
    SetBkColor(surface.Dc(), RGB(0, 0, 0));
    SetTextColor(surface.Dc(), RGB(255, 255, 255));
    ASSERT_TRUE(Draw(surface, 0, 0, "永"));
    int greys = 0, white = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const BYTE* p = surface.At(x, y);
        // Any blend of white over black has three equal channels, so a pixel with unequal ones was
        // mixed wrongly.
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "background and text are both grey";
        greys += p[0] != 0 && p[0] != 255;
        white += p[0] == 255;
      }
    EXPECT_GT(white, 5);
    EXPECT_EQ(greys > 0, c.greys);
  }
}

TEST(TextOut, OpaqueFillsTheCellsAndTransparentKeepsWhatLiesThere) {
  // Pixels are stored blue first: this background reads back as 0, 0, 200 and the text as 255, 0,
  // 0. The fill of 30 in all three bytes matches neither.
  const COLORREF kBackground = RGB(200, 0, 0), kText = RGB(0, 0, 255);
  const BYTE kOld = 30;
  for (const int mode : {OPAQUE, TRANSPARENT}) {
    SCOPED_TRACE(mode);
    TextSurface surface(24, -20, 24, kOld);
    ASSERT_TRUE(surface.UseFont(GothicFont(16, 8)));
    // The setters return the value they replace. Each pass has a new DC, so these are its
    // defaults: opaque, white background, black text.
    EXPECT_EQ(SetBkMode(surface.Dc(), mode), OPAQUE) << "DCs start opaque";
    EXPECT_EQ(SetBkColor(surface.Dc(), kBackground), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(surface.Dc(), kText), RGB(0, 0, 0));
    ASSERT_TRUE(Draw(surface, 0, 0, "あ"));
    int ink = 0, background = 0, old = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) {
        const BYTE* p = surface.At(x, y);
        const bool inCell = x < 16 && y < 16;
        if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
          EXPECT_TRUE(inCell);
          ++ink;
        } else if (p[0] == 0 && p[1] == 0 && p[2] == 200) {
          EXPECT_TRUE(inCell);
          ++background;
        } else {
          ASSERT_TRUE(p[0] == kOld && p[1] == kOld && p[2] == kOld) << x << "," << y;
          old += inCell;
        }
      }
    EXPECT_GT(ink, 10);
    // The 256 pixels of the two cells must all be accounted for as ink, background or old fill.
    EXPECT_EQ(ink + background + old, 16 * 16);
    // Opaque drawing may leave no old pixel in the cells, while transparent drawing must leave
    // some.
    EXPECT_EQ(old == 0, mode == OPAQUE);
  }
  EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
  // Failure is CLR_INVALID here and not 0, because 0 is the valid colour black.
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
}

struct ClipCase {
  int x, y;
};

TEST(TextOut, DrawingIsClippedToTheSurface) {
  // The same character drawn whole on a large surface is the reference for every clipped draw.
  TextSurface whole(48, -48, 8, kUntouched);
  ASSERT_TRUE(whole.UseFont(GothicFont(16, 8)));
  UseIndexes(whole);
  // The 16 × 16 character sits in the middle of the 48 × 48 surface, with 16 untouched pixels on
  // each side.
  const int kOrigin = 16;
  ASSERT_TRUE(Draw(whole, kOrigin, kOrigin, "あ"));
  // The cases cut the character at the left and top, the right and bottom, and the left and
  // bottom, then miss the surface to the left and below. The last x is 47 short of the largest
  // int, which puts the position arithmetic near overflow.
  for (const ClipCase c : {ClipCase{-5, -3}, ClipCase{9, 11}, ClipCase{-7, 12}, ClipCase{-20, 0}, ClipCase{0, 30},
                           ClipCase{2147483600, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    TextSurface clipped(16, 16, 8, kUntouched);  // bottom-up rows
    ASSERT_TRUE(clipped.UseFont(GothicFont(16, 8)));
    UseIndexes(clipped);
    ASSERT_TRUE(Draw(clipped, c.x, c.y, "あ"));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Maps a pixel of the clipped surface to the one that shows the same spot of the character
        // on the reference. With c.x = -5, column 0 maps to 16 + 0 + 5 = 21, the character's
        // column 5.
        const long long wx = kOrigin + static_cast<long long>(x) - c.x, wy = kOrigin + y - c.y;
        const bool inWhole = wx >= 0 && wx < whole.Width() && wy >= 0 && wy < whole.Height();
        // Spots beyond the reference are far from the character, so the fill is expected there.
        const BYTE expected = inWhole ? *whole.At(static_cast<int>(wx), static_cast<int>(wy)) : kUntouched;
        ASSERT_EQ(*clipped.At(x, y), expected) << x << "," << y;
      }
  }
}

}  // namespace
