// Recomposition: groups pass their children on only with a size, the lowest
// child is copied and later ones blend, coverage-keeping surfaces record what
// their children cover, and two small scenes against their reference frames.
#include <gtest/gtest.h>

#include "frame_check.h"
#include "layer_stage.h"

namespace VRN {
namespace {

using layertest::MakeMask;
using layertest::MakeSolid;
using layertest::PixelAt;
using layertest::TestLayer;
using testing_support::FrameMatches;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 180, 0);

// Fills the blend tables before a layer is composed and starts from a black root of 16 × 8. The
// layers a test adds are locals of its body, so they are destroyed before the root, which is a
// member of the fixture.
class LayerComposeTest : public ::testing::Test {
 protected:
  LayerComposeTest() {
    FillTables();
    MakeSolid(root, 16, 8, kBlack);
  }

  TestLayer root;
};

TEST_F(LayerComposeTest, AGroupWithoutASizeNeverDrawsItsChildren) {
  TestLayer group, child;
  root.AddLayer(&group);
  group.AddLayer(&child);
  // The child covers columns and rows 2 to 5, so the pixel at (3, 3) tells whether it was drawn.
  MakeSolid(child, 4, 4, kRed, 2, 2);
  child.Show(1, 0, 0, 0);
  group.Show(1, 0, 0, 0);
  root.Recompose(nullptr, 0, 0);
  EXPECT_EQ(PixelAt(*root.GetImage(), 3, 3), kBlack);
  group.Recompose(nullptr, 1, 0);
  EXPECT_TRUE(layertest::RegionIs(group.Dirty(), {})) << "its clip is empty";

  group.CreateImage(16, 8, 0);
  group.Show(1, 0, 0, 0);
  root.Recompose(nullptr, 0, 0);
  EXPECT_EQ(PixelAt(*root.GetImage(), 3, 3), kRed) << "with a size it passes its children on";
}

TEST_F(LayerComposeTest, TheLowestChildIsCopiedAndTheNextBlendsThroughItsMask) {
  TestLayer first, second;
  root.AddLayer(&first);
  root.AddLayer(&second);
  MakeSolid(first, 16, 8, kRed);
  MakeMask(first, [](int, int) { return BYTE{100}; });
  // The second child covers only columns 8 to 15: column 2 shows the first child alone, and column
  // 10 shows the blend, with red 200 × 155 / 256 = 121 and green 180 × 100 / 256 = 70.
  MakeSolid(second, 8, 8, kGreen, 8, 0);
  MakeMask(second, [](int, int) { return BYTE{100}; });
  first.Show(1, 0, 0, 0);
  second.Show(1, 0, 0, 0);
  root.Recompose(nullptr, 0, 0);
  EXPECT_EQ(PixelAt(*root.GetImage(), 2, 2), kRed) << "the first child shows opaquely despite its mask";
  // ⌊(A·(255 − m) + B·m) / 256⌋ per byte with m = 100.
  EXPECT_EQ(PixelAt(*root.GetImage(), 10, 2), RGB(200 * 155 / 256, 180 * 100 / 256, 0));
}

TEST_F(LayerComposeTest, AGroupChildIsDrawnWithinTheSameRecompositionAndCountsAsDrawing) {
  TestLayer group, inside, above;
  root.AddLayer(&group);
  root.AddLayer(&above);
  group.CreateImage(16, 8, 0);
  group.AddLayer(&inside);
  MakeSolid(inside, 16, 8, kRed);
  MakeMask(inside, [](int, int) { return BYTE{100}; });
  MakeSolid(above, 16, 8, kGreen);
  MakeMask(above, [](int, int) { return BYTE{100}; });
  for (CLayerControl* layer : std::initializer_list<CLayerControl*>{&group, &inside, &above}) layer->Show(1, 0, 0, 0);
  // Drops what the setup marked, so that the region tested at the end comes from the
  // recomposition.
  root.ClearDirty();
  EXPECT_EQ(root.Recompose(nullptr, 1, 1), 1) << "ends, although every layer marks and flushes";
  // If the group did not count as drawing, the green layer would be copied and read (0, 180, 0).
  // If the inner child blended over black, its red would first be 200 × 100 / 256 = 78 and end as
  // 78 × 155 / 256 = 47 instead of 121.
  EXPECT_EQ(PixelAt(*root.GetImage(), 0, 0), RGB(200 * 155 / 256, 180 * 100 / 256, 0))
      << "the group's child was the first to draw, the next one blends";
  EXPECT_TRUE(layertest::RegionIs(group.Dirty(), {}));
}

// A coverage-keeping surface 8 × 1 and children over it; each row of the
// table is the surface's mask and effective mask after the recomposition.
TEST_F(LayerComposeTest, ACoverageKeepingSurfaceRecordsWhatItsChildrenCover) {
  TestLayer surface, maskless, masked, faded;
  MakeSolid(surface, 8, 1, kBlack);
  surface.GetMask()->Create(8, 1, 8);
  surface.GetCoverage()->Create(8, 1, 8);
  surface.ChangeFlags(CLayerControl::kKeepsCoverage, 0);
  // Added from lowest to highest. A child stays shown after its step, so each step composes one
  // more child above the earlier ones and the expected rows are cumulative.
  for (TestLayer* child : {&maskless, &masked, &faded}) surface.AddLayer(child);
  MakeSolid(maskless, 4, 1, kRed);
  maskless.SetOpacity(77, 0, 0, 0);
  MakeSolid(masked, 8, 1, kGreen);
  const BYTE values[8] = {0, 100, 200, 255, 0, 100, 200, 255};
  MakeMask(masked, [&](int x, int) { return values[x]; });
  MakeSolid(faded, 8, 1, kRed);
  MakeMask(faded, [](int, int) { return BYTE{200}; });
  faded.SetOpacity(128, 0, 0, 0);

  struct Step {
    CLayerControl* shown;
    BYTE mask[8];
    BYTE coverage[8];
  };
  // Column 0 through the steps: the first child gives 77, the masked child's 0 does not lower it,
  // and the faded child raises it to 200 × 128 / 256 = 100. In the effective mask the faded child
  // leaves its unscaled 200 there, but 255 in column 4, where the mask was still 0.
  const Step steps[] = {
      // Without a mask the child covers its own rectangle with its opacity.
      {&maskless, {77, 77, 77, 77, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
      // A mask raises the coverage to its values; where nothing covered yet its effective mask is opaque.
      {&masked, {77, 100, 200, 255, 0, 100, 200, 255}, {0, 100, 200, 255, 0, 255, 255, 255}},
      // An opacity scales the mask by ⌊v × 128 / 256⌋ before it counts.
      {&faded, {100, 100, 200, 255, 100, 100, 200, 255}, {200, 200, 200, 200, 255, 200, 200, 200}},
  };
  for (const Step& step : steps) {
    step.shown->Show(1, 0, 0, 0);
    surface.Recompose(nullptr, 0, 0);
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(*surface.GetMask()->GetPixelAddress(x, 0), step.mask[x]) << "mask at " << x;
      EXPECT_EQ(*surface.GetCoverage()->GetPixelAddress(x, 0), step.coverage[x]) << "coverage at " << x;
    }
  }
}

TEST_F(LayerComposeTest, ACoverageKeepingSurfaceWithoutItsEffectiveMaskMakesOne) {
  TestLayer surface, under, over;
  MakeSolid(surface, 4, 1, kBlack);
  surface.GetMask()->Create(4, 1, 8);
  surface.ChangeFlags(CLayerControl::kKeepsCoverage, 0);
  surface.AddLayer(&under);
  surface.AddLayer(&over);
  MakeSolid(under, 4, 1, kRed);
  MakeSolid(over, 4, 1, kGreen);
  MakeMask(over, [](int x, int) { return static_cast<BYTE>(x < 2 ? 255 : 0); });
  under.Show(1, 0, 0, 0);
  over.Show(1, 0, 0, 0);
  surface.Recompose(nullptr, 0, 0);
  // Only the mask was created above, so a width of 4 shows that the recomposition made the
  // effective mask in the surface's size.
  EXPECT_EQ(surface.GetCoverage()->GetWidth(), 4);
  // Both ends of the mask range must be exact. The rounded-down blend would turn green 180 into
  // 180 × 255 / 256 = 179 at mask 255, and red 200 into 199 at mask 0.
  EXPECT_EQ(PixelAt(*surface.GetImage(), 0, 0), kGreen);
  EXPECT_EQ(PixelAt(*surface.GetImage(), 3, 0), kRed);
}

TEST_F(LayerComposeTest, CoverageKeepsWhatLowerChildrenCoveredBesideAGroup) {
  TestLayer surface, left, group, right;
  MakeSolid(surface, 8, 1, kBlack);
  surface.GetMask()->Create(8, 1, 8);
  surface.ChangeFlags(CLayerControl::kKeepsCoverage, 0);
  surface.AddLayer(&left);
  surface.AddLayer(&group);
  group.CreateImage(8, 1, 0);
  group.AddLayer(&right);
  MakeSolid(left, 3, 1, kRed);
  // This child covers columns 5 and 6, the left one 0 to 2. Passing through the group must neither
  // clear the left child's columns nor count the group's own width as covered, so 3, 4 and 7 stay
  // 0.
  MakeSolid(right, 2, 1, kGreen, 5, 0);
  for (CLayerControl* layer : std::initializer_list<CLayerControl*>{&left, &group, &right}) layer->Show(1, 0, 0, 0);
  surface.Recompose(nullptr, 0, 0);
  const BYTE expected[8] = {255, 255, 255, 0, 0, 255, 255, 0};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(*surface.GetMask()->GetPixelAddress(x, 0), expected[x]) << x;
}

// ---- Scenes against reference frames ------------------------------------------------------------

// A background with a gradient and a character with a soft round mask.
void MakeScene(TestLayer& root, TestLayer& background, TestLayer& character) {
  MakeSolid(root, 64, 48, kBlack);
  root.AddLayer(&background);
  root.AddLayer(&character);
  MakeSolid(background, 64, 48, kBlack);
  // The factors keep the gradient inside a byte: the last pixel, (63, 47), gets 63 × 4 = 252 and
  // 47 × 5 = 235.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) background.GetImage()->Fill(x, y, 1, 1, RGB(x * 4, y * 5, 90));
  MakeSolid(character, 24, 32, RGB(240, 200, 160), 20, 10);
  // Opaque within 8 pixels of the centre (12, 16) and empty beyond 12. Between them the value
  // falls from 240 at d = 64 to 0 at d = 144, so the product fits in a BYTE.
  MakeMask(character, [](int x, int y) {
    const int d = (x - 12) * (x - 12) + (y - 16) * (y - 16);
    return static_cast<BYTE>(d < 64 ? 255 : d > 144 ? 0 : (144 - d) * 3);
  });
  // The character stays hidden, so that a caller can compare the background alone first.
  background.Show(1, 0, 0, 0);
}

TEST(LayerScenes, TheBackgroundIsCopiedAndTheCharacterBlendsThroughItsMask) {
  FillTables();
  TestLayer root, background, character;
  MakeScene(root, background, character);
  root.Recompose(nullptr, 0, 0);
  EXPECT_EQ(PixelAt(*root.GetImage(), 63, 47), RGB(252, 235, 90));
  EXPECT_TRUE(FrameMatches(*root.GetImage(), 0xfa6585f5909523a5u, "scene_background"));

  // No separate recomposition follows: with its second argument set, Show itself has to bring the
  // root up to date.
  character.Show(1, 1, 0, 0);
  // The character lies at (20, 10), so this pixel is its mask's centre. The next one is the mask's
  // corner, where d = 144 + 256 = 400 gives 0 and the gradient's 20 × 4 and 10 × 5 remain.
  EXPECT_EQ(PixelAt(*root.GetImage(), 32, 26), RGB(240, 200, 160)) << "inside the mask";
  EXPECT_EQ(PixelAt(*root.GetImage(), 20, 10), RGB(80, 50, 90)) << "outside the mask";
  EXPECT_TRUE(FrameMatches(*root.GetImage(), 0x305cb5c3c3f94faeu, "scene_character"));
}

}  // namespace
}  // namespace VRN
