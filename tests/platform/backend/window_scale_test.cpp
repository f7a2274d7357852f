// The picture in a scaled desktop window: where it lies, which picture pixel a
// pointer is on (a button's edge at every scale), and the first window's scale.
#include "platform/backend/sdl/window_scale.h"

#include <string>

#include <gtest/gtest.h>

namespace backend::sdl {
namespace {

constexpr SIZE kStage{640, 480};

TEST(WindowScale, ThePictureKeepsItsAspectCentredAndWholeScalesAreExact) {
  struct Case {
    SIZE area;
    PictureRect fitted;
    bool whole;
  };
  const Case cases[] = {
      {{640, 480}, {0, 0, 640, 480}, true},
      {{1280, 960}, {0, 0, 1280, 960}, true},
      {{1600, 1200}, {0, 0, 1600, 1200}, false},     // 2.5×
      {{1920, 1080}, {240, 0, 1440, 1080}, false},   // bars left and right
      {{1000, 900}, {0, 75, 1000, 750}, false},      // bars above and below
      {{1281, 961}, {0, 0, 1281, 960}, false},       // a pixel off 2× is not 2×
      {{1300, 960}, {10, 0, 1280, 960}, true},       // 2× with narrow bars
      {{3840, 2160}, {480, 0, 2880, 2160}, false},
      {{0, 480}, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.area.cx) + "x" + std::to_string(c.area.cy);
    const PictureRect fitted = FitPicture(c.area, kStage);
    EXPECT_EQ(fitted, c.fitted) << name << ": " << fitted.x << "," << fitted.y << " " << fitted.width << "x"
                                << fitted.height;
    EXPECT_EQ(IsWholeScale(fitted, kStage), c.whole) << name;
  }
}

// A button at x 100–199, y 300–339 on the stage. For each window: the window
// pixels just inside and just outside each of its edges, worked out by hand from
// where the edge falls in the window.
struct EdgeCase {
  const char* name;
  SIZE window, drawable;
  int leftIn, leftOut, rightIn, rightOut, topIn, topOut, bottomIn, bottomOut;
};

TEST(WindowScale, AClickOnePixelInsideAButtonsEdgeHitsItAndOneOutsideDoesNot) {
  const EdgeCase cases[] = {
      {"1x", {640, 480}, {640, 480}, 100, 99, 199, 200, 300, 299, 339, 340},
      {"2x", {1280, 960}, {1280, 960}, 200, 199, 399, 400, 600, 599, 679, 680},
      {"2.5x", {1600, 1200}, {1600, 1200}, 250, 249, 499, 500, 750, 749, 849, 850},
      // 2.25× with 240-pixel bars: the left edge at 465, the right at 690.
      {"full screen 1920x1080", {1920, 1080}, {1920, 1080}, 465, 464, 689, 690, 675, 674, 764, 765},
      // 1.5625× with 75-pixel bars above: the right edge falls at 312.5, the top at 543.75.
      {"1000x900", {1000, 900}, {1000, 900}, 156, 155, 311, 312, 544, 543, 605, 606},
      // A HiDPI desktop: a window of 1280 × 960 points drawn with 2560 × 1920 pixels.
      {"HiDPI 2x", {1280, 960}, {2560, 1920}, 200, 199, 399, 400, 600, 599, 679, 680},
  };
  const RECT button{100, 300, 200, 340};
  for (const EdgeCase& c : cases) {
    const PictureRect fitted = FitPicture(c.drawable, kStage);
    const auto hits = [&](int x, int y) {
      const POINT p = PicturePointOf(POINT{x, y}, c.window, c.drawable, fitted, kStage);
      return p.x >= button.left && p.x < button.right && p.y >= button.top && p.y < button.bottom;
    };
    // Each edge crossed at a row or column through the button's middle.
    const int midX = (c.leftIn + c.rightIn) / 2, midY = (c.topIn + c.bottomIn) / 2;
    EXPECT_TRUE(hits(c.leftIn, midY)) << c.name << " left";
    EXPECT_FALSE(hits(c.leftOut, midY)) << c.name << " left";
    EXPECT_TRUE(hits(c.rightIn, midY)) << c.name << " right";
    EXPECT_FALSE(hits(c.rightOut, midY)) << c.name << " right";
    EXPECT_TRUE(hits(midX, c.topIn)) << c.name << " top";
    EXPECT_FALSE(hits(midX, c.topOut)) << c.name << " top";
    EXPECT_TRUE(hits(midX, c.bottomIn)) << c.name << " bottom";
    EXPECT_FALSE(hits(midX, c.bottomOut)) << c.name << " bottom";
  }
}

TEST(WindowScale, TheBarsLieOutsideThePictureAndItsCornersMapToItsCorners) {
  const SIZE screen{1920, 1080};
  const PictureRect fitted = FitPicture(screen, kStage);
  const auto map = [&](int x, int y) { return PicturePointOf(POINT{x, y}, screen, screen, fitted, kStage); };
  EXPECT_LT(map(0, 500).x, 0) << "the left bar";
  EXPECT_LT(map(239, 500).x, 0) << "the left bar's last column";
  EXPECT_GE(map(1919, 500).x, 640) << "the right bar";
  EXPECT_GE(map(1680, 500).x, 640) << "the right bar's first column";
  EXPECT_EQ(map(240, 0).x, 0);
  EXPECT_EQ(map(240, 0).y, 0);
  EXPECT_EQ(map(1679, 1079).x, 639);
  EXPECT_EQ(map(1679, 1079).y, 479);
}

// A warped pointer lands on the pixel it was sent to, at every size.
TEST(WindowScale, AWarpLandsOnThePixelItNames) {
  const struct {
    SIZE window, drawable;
  } windows[] = {{{640, 480}, {640, 480}},   {{1600, 1200}, {1600, 1200}}, {{1920, 1080}, {1920, 1080}},
                 {{1000, 900}, {1000, 900}}, {{700, 500}, {700, 500}},     {{1280, 960}, {2560, 1920}}};
  for (const auto& w : windows) {
    const PictureRect fitted = FitPicture(w.drawable, kStage);
    for (const POINT pixel : {POINT{0, 0}, POINT{100, 300}, POINT{199, 339}, POINT{333, 77}, POINT{639, 479}}) {
      const POINT at = WindowPointOf(pixel, w.window, w.drawable, fitted, kStage);
      const POINT back = PicturePointOf(at, w.window, w.drawable, fitted, kStage);
      EXPECT_EQ(back.x, pixel.x) << w.window.cx << "x" << w.window.cy << " at " << at.x;
      EXPECT_EQ(back.y, pixel.y) << w.window.cx << "x" << w.window.cy << " at " << at.y;
    }
  }
}

TEST(WindowScale, TheFirstScaleIsTheLargestWithinTheDesktopUnlessOneIsAsked) {
  struct Case {
    int requested;
    SIZE workArea;
    int scale;
  };
  const Case cases[] = {
      {0, {1920, 1080}, 2}, {0, {1920, 1040}, 2}, {0, {1024, 768}, 1}, {0, {1366, 768}, 1},
      {0, {2560, 1400}, 2}, {0, {3840, 2160}, 4}, {0, {640, 480}, 1},  {0, {320, 200}, 1},
      {0, {0, 0}, 1},       {3, {1024, 768}, 3},  {1, {3840, 2160}, 1}, {9, {1920, 1080}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstScale(c.requested, c.workArea, kStage), c.scale)
        << c.requested << " on " << c.workArea.cx << "x" << c.workArea.cy;
}

TEST(WindowScale, OnlyAWholeNumberFromOneToEightIsAScale) {
  EXPECT_EQ(ScaleOf("1"), 1);
  EXPECT_EQ(ScaleOf("8"), 8);
  for (const char* bad : {"", "0", "9", "2.5", "-2", "12", " 2", "x"}) EXPECT_EQ(ScaleOf(bad), 0) << bad;
  EXPECT_EQ(ScaleOf(nullptr), 0);
}

}  // namespace
}  // namespace backend::sdl
