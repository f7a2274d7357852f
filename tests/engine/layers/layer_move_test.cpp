// Moves recompose the places a layer left and took as the two rectangles
// allow; a moving root and a flush reach the window's update area.
#include <gtest/gtest.h>

#include "layer_stage.h"

namespace VRN {
namespace {

using layertest::MakeSolid;
using layertest::RegionIs;
using layertest::Stage;
using layertest::TestLayer;

// One move of a 20 by 20 sprite that starts at (30, 30), with the area of the root it must mark
// dirty.
struct MoveCase {
  const char* name;
  POINT to;
  std::vector<RECT> recomposed;  // exactly the union of these
};

class LayerMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LayerMoveTest, RecomposesTheAreaLeftAndTaken) {
  FillTables();
  TestLayer root, sprite;
  MakeSolid(root, 100, 100, RGB(0, 0, 0));
  root.AddLayer(&sprite);
  MakeSolid(sprite, 20, 20, RGB(255, 0, 0), 30, 30);
  sprite.Show(1, 1, 1, 0);
  // Adding and showing the sprite may have marked areas already. Emptying the region here leaves
  // only what the move adds.
  root.ClearDirty();
  const MoveCase& c = GetParam();
  EXPECT_EQ(sprite.Move(c.to.x, c.to.y, 1, 1, 0), 1);
  EXPECT_EQ(sprite.GetPosition().x, c.to.x);
  EXPECT_EQ(sprite.GetPosition().y, c.to.y);
  // The expected area grows from an empty region by OR. CombineRgn copies its sources, so each
  // part can be deleted at once, and EqualRgn then fails on a pixel too many as well as on one too
  // few.
  HRGN expected = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : c.recomposed) {
    HRGN part = CreateRectRgnIndirect(&r);
    CombineRgn(expected, expected, part, RGN_OR);
    DeleteObject(part);
  }
  EXPECT_TRUE(EqualRgn(root.Dirty(), expected));
  DeleteObject(expected);
}

// A step right by 5 joins columns 30 to 50 and 35 to 55 into one rectangle. Down and right keeps
// the exact union, without the corners of the bounding box. Up and right expects the whole box
// {30, 25, 55, 50}. The far move would end at (110, 105) and is cut at 100.
INSTANTIATE_TEST_SUITE_P(
    Moves, LayerMoveTest,
    ::testing::Values(MoveCase{"Horizontal", {35, 30}, {{30, 30, 55, 50}}},
                      // Three rectangles that are exactly the union, not its bounding box.
                      MoveCase{"DiagonalDown", {35, 35}, {{30, 30, 50, 50}, {35, 35, 55, 55}}},
                      MoveCase{"DiagonalUp", {35, 25}, {{30, 25, 55, 50}}},
                      // Clipped to the root.
                      MoveCase{"FarAway", {90, 85}, {{30, 30, 50, 50}, {90, 85, 100, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerMove, WithoutRefreshOnlyThePositionChanges) {
  FillTables();
  TestLayer root, sprite;
  MakeSolid(root, 100, 100, RGB(0, 0, 0));
  root.AddLayer(&sprite);
  MakeSolid(sprite, 20, 20, RGB(255, 0, 0), 30, 30);
  sprite.Show(1, 1, 1, 0);
  root.ClearDirty();
  // The third argument is 0, so nothing may be marked even though the two after it are set. The
  // return value is 0 although the position did change.
  EXPECT_EQ(sprite.Move(60, 60, 0, 1, 1), 0);
  EXPECT_EQ(sprite.GetPosition().x, 60);
  EXPECT_TRUE(RegionIs(root.Dirty(), {}));
}

TEST(LayerMove, AMoveInsideAGroupIsClippedToTheGroup) {
  FillTables();
  TestLayer root, group, sprite;
  MakeSolid(root, 100, 100, RGB(0, 0, 0));
  root.AddLayer(&group);
  // The group covers 10 to 40 in the root on both axes. Its size is what clips its children.
  group.CreateImage(30, 30, 0);
  group.GetImage()->SetPlacement(10, 10);
  group.Show(1, 0, 0, 0);
  group.AddLayer(&sprite);
  MakeSolid(sprite, 10, 10, RGB(255, 0, 0), 0, 0);
  sprite.Show(1, 1, 1, 0);
  root.ClearDirty();
  // The sprite's new columns are 25 to 35 in the group, which ends at 30. Adding the group's
  // offset of 10 leaves 35 to 40 in the root, while the old place becomes 10 to 20.
  sprite.Move(25, 0, 1, 1, 0);
  EXPECT_TRUE(RegionIs(root.Dirty(), {RECT{10, 10, 20, 20}, RECT{35, 10, 40, 20}}));
}

// The root's position displaces the whole picture in the window, not the layers inside it.
TEST(LayerMove, UnderADisplacedRootTheRectanglesStayInThePicture) {
  FillTables();
  TestLayer root, sprite;
  // The root sits 40 pixels down, yet the expected rows stay 30 to 50. Adding the root's offset
  // would give 70 to 90.
  MakeSolid(root, 100, 100, RGB(0, 0, 0), 0, 40);
  root.AddLayer(&sprite);
  MakeSolid(sprite, 20, 20, RGB(255, 0, 0), 30, 30);
  sprite.Show(1, 1, 1, 0);
  root.ClearDirty();
  sprite.Move(35, 30, 1, 1, 0);
  EXPECT_TRUE(RegionIs(root.Dirty(), {RECT{30, 30, 55, 50}}));
}

// The quake moves the root that fills the client area: every step repaints all of it.
TEST(LayerRoot, EveryStepOfAQuakeInvalidatesTheWholeClientArea) {
  Stage stage(64, 48, false);
  stage.viewport.CreateImage(64, 48, 24);
  // Creating the window and the picture may leave an update area, which would hide whether the
  // first step invalidates anything.
  ValidateRect(stage.window.GetHandle(), nullptr);
  for (const int y : {12, 0, -12}) {
    EXPECT_EQ(stage.viewport.Move(0, y, 1, 1, 1), 1) << y;
    // The result is empty when nothing needs repainting, so it is asserted before its edges are
    // read.
    const auto update = stage.UpdateArea();
    ASSERT_TRUE(update) << y;
    EXPECT_EQ(update->left, 0);
    EXPECT_EQ(update->top, 0);
    EXPECT_EQ(update->right, 64);
    EXPECT_EQ(update->bottom, 48) << y;
    // Clears the area after each step, so that the next one cannot pass on what this one left
    // behind.
    ValidateRect(stage.window.GetHandle(), nullptr);
  }
  EXPECT_EQ(stage.viewport.Move(0, 0, 1, 0, 1), 0) << "a root that marks nothing changes nothing";
  EXPECT_FALSE(stage.UpdateArea());
}

// Client size and root position decide how a dirty rectangle of the 32 by 24 picture maps to the
// window.
struct FlushCase {
  const char* name;
  SIZE client;
  POINT rootAt;
  RECT expected;
};

class LayerFlushTest : public ::testing::TestWithParam<FlushCase> {};

// The window is hidden, so the update area stays to be read.
TEST_P(LayerFlushTest, InvalidatesTheDirtyRectangleWhereThePictureShowsIt) {
  const FlushCase& c = GetParam();
  Stage stage(c.client.cx, c.client.cy, false);
  stage.viewport.CreateImage(32, 24, 24);
  // The root is placed through its image and not with Move, so the rectangle marked below is the
  // one this test flushes.
  stage.viewport.GetImage()->SetPlacement(c.rootAt.x, c.rootAt.y);
  ValidateRect(stage.window.GetHandle(), nullptr);
  const RECT dirty{4, 6, 10, 12};
  EXPECT_EQ(stage.viewport.MarkDirty(&dirty, 0), 1);
  EXPECT_EQ(stage.viewport.Flush(1, 1), 1);
  const auto update = stage.UpdateArea();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->left, c.expected.left);
  EXPECT_EQ(update->top, c.expected.top);
  EXPECT_EQ(update->right, c.expected.right);
  EXPECT_EQ(update->bottom, c.expected.bottom);
  EXPECT_EQ(stage.viewport.Flush(1, 1), 0) << "the dirty region was emptied";
}

// In the doubled client each edge is multiplied by 64 / 32 = 2, so {4, 6, 10, 12} becomes {8, 12,
// 20, 24}. The displaced root adds 5 to the rows only: 6 becomes 11 and 12 becomes 17.
INSTANTIATE_TEST_SUITE_P(Clients, LayerFlushTest,
                         ::testing::Values(FlushCase{"SameWidth", {32, 24}, {0, 0}, {4, 6, 10, 12}},
                                           FlushCase{"TwiceAsLarge", {64, 48}, {0, 0}, {8, 12, 20, 24}},
                                           FlushCase{"DisplacedRoot", {32, 24}, {0, 5}, {4, 11, 10, 17}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VRN
