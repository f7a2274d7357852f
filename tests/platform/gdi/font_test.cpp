// Fonts are realised on the desktop's faces: the cell the program asked for, the face that
// stands for the one it named, and the selection rules of GDI objects.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "platform/gdi/text_surface.h"
#include "platform/win32/gdi/font_match.h"

namespace {

using testing_support::GothicFont;

LOGFONTA Realised(const LOGFONTA& description) {
  LOGFONTA realised{};
  HFONT font = CreateFontIndirectA(&description);
  EXPECT_NE(font, nullptr);
  EXPECT_EQ(GetObjectA(font, sizeof realised, &realised), static_cast<int>(sizeof realised));
  DeleteObject(font);
  return realised;
}

struct CellCase {
  LONG height, width;
  LONG cellHeight, cellWidth;
};

TEST(Font, RealisesTheCellTheProgramAsksFor) {
  // IPAGothic's ascent and descent make one em, and its half-width letters half an em.
  const CellCase cases[] = {
      {16, 8, 16, 8},    // the text layer's default
      {16, 0, 16, 8},    // the face's own average width
      {24, 12, 24, 12},  // the name plate
      {-24, 0, 24, 12},  // a character height: the cell holds ascent and descent
      {0, 0, 16, 8},     // no height: the default cell
      {16, 12, 16, 12},  // a width of its own stretches the face
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " x " << c.width);
    const LOGFONTA asked = GothicFont(c.height, c.width, ANTIALIASED_QUALITY);
    const LOGFONTA realised = Realised(asked);
    EXPECT_EQ(realised.lfHeight, c.cellHeight);
    EXPECT_EQ(realised.lfWidth, c.cellWidth);
    EXPECT_STREQ(realised.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(realised.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(realised.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(realised.lfPitchAndFamily, FIXED_PITCH);
  }
}

TEST(Font, GetObjectAnswersTheSizeAndCopiesNoMoreThanAsked) {
  const LOGFONTA asked = GothicFont(16, 8);
  HFONT font = CreateFontIndirectA(&asked);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectA(font, 0, nullptr), 60);
  BYTE buffer[64];
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(GetObjectA(font, 4, buffer), 4);
  EXPECT_EQ(buffer[0], 16);
  EXPECT_EQ(buffer[4], 0xEE) << "only four bytes asked for";
  EXPECT_EQ(GetObjectA(nullptr, sizeof buffer, buffer), 0);
  EXPECT_TRUE(DeleteObject(font));
}

TEST(Font, RefusesNoDescriptionAndSizesBeyondAnyScreen) {
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  const LOGFONTA huge = GothicFont(100000, 0);
  EXPECT_EQ(CreateFontIndirectA(&huge), nullptr);
  const LOGFONTA wide = GothicFont(16, -2000000000);
  EXPECT_EQ(CreateFontIndirectA(&wide), nullptr);
}

struct FaceCase {
  const char* face;
  BYTE charSet;
  const char* family;
};

TEST(Font, FaceNamesResolveThroughFontconfig) {
  const FaceCase cases[] = {
      {"ＭＳ ゴシック", SHIFTJIS_CHARSET, "IPAGothic"},  // the usual substitute, by name
      {"MS Gothic", ANSI_CHARSET, "IPAGothic"},
      // A face that is not installed: the nearest face for Japanese, which on the desktops the
      // install script prepares is IPAGothic.
      {"Orvane Missing Face", SHIFTJIS_CHARSET, "IPAGothic"},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.face);
    const auto file = win32::MatchFontFile(GothicFont(16, 8, DEFAULT_QUALITY, c.face));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->family, c.family);
    EXPECT_FALSE(file->path.empty());
  }
  // Without a Japanese character set a missing face still finds some face to draw with.
  LOGFONTA latin = GothicFont(16, 8, DEFAULT_QUALITY, "Orvane Missing Face");
  latin.lfCharSet = ANSI_CHARSET;
  EXPECT_TRUE(win32::MatchFontFile(latin).has_value());
  HFONT font = CreateFontIndirectA(&latin);
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
}

TEST(Font, SelectedFontCannotBeDeleted) {
  testing_support::TextSurface first(8, 8, 8, 0), second(8, 8, 8, 0);
  const LOGFONTA asked = GothicFont(16, 8);
  HFONT font = CreateFontIndirectA(&asked);
  ASSERT_NE(font, nullptr);

  HGDIOBJ stock = SelectObject(first.Dc(), font);
  ASSERT_NE(stock, nullptr) << "a DC starts with a font";
  EXPECT_EQ(GetObjectA(stock, 0, nullptr), 60) << "and it is a font";
  EXPECT_EQ(SelectObject(second.Dc(), font), stock) << "one font may be in two DCs";
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(SelectObject(first.Dc(), stock), font);
  EXPECT_FALSE(DeleteObject(font)) << "still in the second DC";
  EXPECT_EQ(SelectObject(second.Dc(), stock), font);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font)) << "gone";
  EXPECT_TRUE(DeleteObject(stock)) << "stock objects stay";
  EXPECT_EQ(GetObjectA(stock, 0, nullptr), 60);
}

TEST(Font, DeletingTheDcReleasesItsFont) {
  const LOGFONTA asked = GothicFont(16, 8);
  HFONT font = CreateFontIndirectA(&asked);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(font));
}

}  // namespace
