// The layer tree: detaching, swapping, children by index and by name, and the
// offset between two layers of one tree.
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/psd.h"
#include "layer_stage.h"

namespace VRN {
namespace {

using layertest::MakeSolid;
using layertest::TestLayer;

// Copies the child pointers in index order, so a whole order can be compared in one check.
std::vector<CLayerControl*> ChildrenOf(const CLayerControl& parent) {
  std::vector<CLayerControl*> children;
  for (int i = 0; i < parent.GetChildCount(); ++i) children.push_back(parent.GetChild(i));
  return children;
}

class LayerTreeTest : public ::testing::Test {
 protected:
  // The layers take the indices 0, 1 and 2 in the order a, b, c. They have no picture yet; a test
  // that needs one makes it.
  LayerTreeTest() {
    FillTables();
    MakeSolid(root, 40, 30, RGB(0, 0, 0));
    for (TestLayer* layer : {&a, &b, &c}) root.AddLayer(layer);
  }

  TestLayer root, a, b, c;
};

TEST_F(LayerTreeTest, DetachingTheFirstOfThreeLeavesTheOthersInTheirOrder) {
  a.DetachLayer();
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&b, &c}));
  EXPECT_EQ(a.GetParentLayer(), nullptr);
  EXPECT_EQ(b.GetParentLayer(), &root);
  EXPECT_EQ(root.GetHandlers().size(), 2u) << "the detached layer left the handler tree too";
  // Adding puts the layer at the end and not back in its old first place.
  root.AddLayer(&a);
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&b, &c, &a})) << "a detached layer can be added again";
}

TEST_F(LayerTreeTest, DetachingALayerWithChildrenTakesTheSubtreeApart) {
  TestLayer grandchild1, grandchild2;
  b.AddLayer(&grandchild1);
  b.AddLayer(&grandchild2);
  // Both levels are undone: b leaves the root, and its own children lose it as their parent, in
  // the layer tree and in the handler tree.
  b.DetachLayer();
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&a, &c}));
  EXPECT_EQ(b.GetChildCount(), 0);
  EXPECT_EQ(grandchild1.GetParentLayer(), nullptr);
  EXPECT_EQ(grandchild2.GetParentLayer(), nullptr);
  EXPECT_TRUE(b.GetHandlers().empty());
}

TEST_F(LayerTreeTest, SwapExchangesExactlyTheTwoPlaces) {
  b.Swap(&c);
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&a, &c, &b})) << "adjacent siblings";
  // The order is a, c, b by now, so a and b are the two ends and c between them must not move.
  a.Swap(&b);
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&b, &c, &a})) << "first and last";

  TestLayer other, x, y;
  other.AddLayer(&x);
  other.AddLayer(&y);
  // Swapping also works across two trees: x takes the middle place in root, and c takes the first
  // place in other.
  c.Swap(&x);
  EXPECT_EQ(ChildrenOf(root), (std::vector<CLayerControl*>{&b, &x, &a}));
  EXPECT_EQ(ChildrenOf(other), (std::vector<CLayerControl*>{&c, &y}));
  EXPECT_EQ(x.GetParentLayer(), &root);
  EXPECT_EQ(c.GetParentLayer(), &other);
  EXPECT_EQ(c.GetParent(), &root) << "the handler tree keeps its places";
}

// Names compare by case and full length, so "fac" finds nothing and "Face" skips the first child.
// Index 3 equals the count and gives null.
TEST_F(LayerTreeTest, ChildrenAreFoundByIndexOrByExactName) {
  a.SetName("face");
  b.SetName("Face");
  c.SetName("face");
  EXPECT_EQ(root.FindChild("Face"), 1);
  EXPECT_EQ(root.FindChild("face"), 0) << "the first of two equal names";
  EXPECT_EQ(root.FindChild("fac"), -1);
  EXPECT_EQ(root.GetChild(2), &c);
  EXPECT_EQ(root.GetChild(3), nullptr);
}

TEST_F(LayerTreeTest, ShowingAnUnknownChildChangesNothing) {
  root.ClearDirty();
  EXPECT_EQ(root.ShowChild(3, 1, 1, 0), 0) << "an index equal to the count";
  EXPECT_EQ(root.ShowChild(PsdSelector("nobody"), 1, 1, 0), 0);
  EXPECT_EQ(root.IsChildVisible(3), 0);
  for (CLayerControl* child : ChildrenOf(root)) EXPECT_FALSE(child->IsVisible());
  EXPECT_TRUE(layertest::RegionIs(root.Dirty(), {}));
}

TEST_F(LayerTreeTest, ShowingAVisibleChildByNameRecomposesNothing) {
  MakeSolid(b, 10, 10, RGB(255, 0, 0), 5, 5);
  b.SetName("lamp");
  // Makes the child visible without a refresh, so that ShowChild below meets a layer that is
  // already shown.
  b.Show(1, 0, 0, 0);
  root.ClearDirty();
  // The result is 1 although nothing changed. The 0 in the test above stands for a child that was
  // not found.
  EXPECT_EQ(root.ShowChild(PsdSelector("lamp"), 1, 1, 0), 1);
  EXPECT_TRUE(layertest::RegionIs(root.Dirty(), {})) << "nothing was recomposed";
  EXPECT_EQ(root.HideChild(PsdSelector("lamp"), 1, 1, 0), 1);
  EXPECT_FALSE(b.IsVisible());
  EXPECT_TRUE(layertest::RegionIs(root.Dirty(), {RECT{5, 5, 15, 15}})) << "hiding recomposed the child's place";
}

TEST_F(LayerTreeTest, SetChildVisibilityRecomposesTheBoxOfTheChangedChildren) {
  MakeSolid(a, 4, 4, RGB(1, 1, 1), 1, 2);
  MakeSolid(c, 4, 4, RGB(1, 1, 1), 20, 10);
  root.ClearDirty();
  // Bit i stands for child i, so 0b101 shows a and c and leaves b hidden. Their places {1, 2, 5,
  // 6} and {20, 10, 24, 14} are marked as one bounding box, {1, 2, 24, 14}, including the gap
  // between them.
  EXPECT_EQ(root.SetChildVisibility(0b101, 1, 1, 0), 1);
  EXPECT_TRUE(a.IsVisible());
  EXPECT_FALSE(b.IsVisible());
  EXPECT_TRUE(c.IsVisible());
  EXPECT_TRUE(layertest::RegionIs(root.Dirty(), {RECT{1, 2, 24, 14}}));
  EXPECT_EQ(root.SetChildVisibility(0b101, 1, 1, 0), 0) << "nothing to change";
}

TEST_F(LayerTreeTest, OffsetsSumThePositionsUpToTheSharedAncestor) {
  // The offset of inner in root is 3 + 5 = 8 and 4 + 6 = 10. Seen from a, at (10, 1), it is 8 - 10
  // = -2 and 10 - 1 = 9.
  TestLayer group, inner;
  group.CreateImage(20, 20, 0);
  group.GetImage()->SetPlacement(3, 4);
  b.DetachLayer();
  root.AddLayer(&group);
  group.AddLayer(&inner);
  inner.GetImage()->SetPlacement(5, 6);
  a.GetImage()->SetPlacement(10, 1);
  int x, y;
  ASSERT_EQ(CLayerControl::GetOffset(&inner, &root, &x, &y), 1);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 10);
  ASSERT_EQ(CLayerControl::GetOffset(&inner, &a, &x, &y), 1);
  EXPECT_EQ(x, -2);
  EXPECT_EQ(y, 9);
  TestLayer stranger;
  // A layer of another tree shares no ancestor, so there is no offset and the call returns 0.
  EXPECT_EQ(CLayerControl::GetOffset(&inner, &stranger, &x, &y), 0);
}

}  // namespace
}  // namespace VRN
