// The compositor: which PSD layers become part layers, the box they are placed
// in, the coverage it keeps, a part that only counts where it lies lowest, the
// cleanup after a failed load, and one composed frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/graphics/blend_tables.h"
#include "engine/layers/layer_control_compositor.h"
#include "frame_check.h"
#include "layer_documents.h"

namespace VRN {
namespace {

using layertest::ClippedLayer;
using layertest::Colour;
using layertest::Document;
using layertest::SolidLayer;

// Colours are written red, green, blue. Pixels are stored blue, green, red, so the tests find red
// in byte 2 and blue in byte 0.
constexpr Colour kRed{200, 0, 0};
constexpr Colour kGreen{0, 180, 0};
constexpr Colour kBlue{0, 0, 160};
constexpr Colour kWhite{255, 255, 255};

// Layers 3, 4 and 5 are clipped to the base layer 2; the clipped layers are smaller than it.
const psdwriter::Bytes& ClippingDocument() {
  // Layers are listed from the lowest up and numbered from 0: "a" is 0, "base" is 2 and "top" is
  // 6. The static lives until the program ends, which the range cases need because they keep a
  // pointer to it.
  static const psdwriter::Bytes document =
      Document(40, 40,
               {SolidLayer({0, 0, 4, 4}, kRed, "a"), SolidLayer({4, 0, 8, 4}, kGreen, "b"),
                SolidLayer({10, 10, 30, 30}, kWhite, "base"), ClippedLayer({12, 12, 16, 16}, kRed, "c3"),
                ClippedLayer({14, 14, 20, 18}, kGreen, "c4"), ClippedLayer({20, 20, 24, 24}, kBlue, "c5"),
                SolidLayer({0, 30, 6, 34}, kRed, "top")});
  return document;
}

const psdwriter::Bytes& PlainDocument() {
  static const psdwriter::Bytes document =
      Document(20, 20,
               {SolidLayer({2, 3, 6, 7}, kRed, "p0"), SolidLayer({5, 1, 9, 4}, kGreen, "p1"),
                SolidLayer({0, 8, 3, 12}, kBlue, "p2")});
  return document;
}

// The mask tables are filled once at start-up in the program.
class CompositorTest : public ::testing::Test {
 protected:
  CompositorTest() { FillTables(); }
};

// A load and what it must give. The first layer is an index, a name wrapped by PsdSelector, or
// PSD_NONE; the box is in document coordinates.
struct RangeCase {
  const char* name;
  const psdwriter::Bytes* document;
  INT_PTR first;
  int count;
  std::vector<std::string> parts;
  RECT box;
};

class CompositorRangeTest : public CompositorTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CompositorRangeTest, TakesTheLayersThatBelongTogetherAndPlacesThemInTheBox) {
  const RangeCase& c = GetParam();
  CLayerControlCompositor compositor;
  ASSERT_EQ(compositor.LoadPSD(c.document->data(), c.document->size(), c.first, c.count), 1);
  ASSERT_EQ(compositor.GetPartLayerCount(), static_cast<int>(c.parts.size()));
  ASSERT_EQ(compositor.GetChildCount(), static_cast<int>(c.parts.size()));
  // The compositor places itself at the box's top left corner, and its image, mask and coverage
  // all have the box's size.
  const POINT at = compositor.GetPosition();
  EXPECT_EQ(at.x, c.box.left);
  EXPECT_EQ(at.y, c.box.top);
  for (CDIBitmap* bitmap : {compositor.GetImage(), compositor.GetMask(), compositor.GetCoverage()}) {
    EXPECT_EQ(bitmap->GetWidth(), c.box.right - c.box.left);
    EXPECT_EQ(bitmap->GetHeight(), c.box.bottom - c.box.top);
  }
  for (int i = 0; i < compositor.GetPartLayerCount(); ++i) {
    CLayerControl* part = compositor.GetPartLayer(i);
    EXPECT_EQ(part, compositor.GetChild(i));
    EXPECT_EQ(part->GetName(), c.parts[i]);
    EXPECT_TRUE(part->IsVisible());
    EXPECT_FALSE(part->IsEnabled()) << "parts take no window messages";
    // Looks the layer up in the document by its name, so the expected place does not come from the
    // compositor. For "c3" at (12, 12) in a box from (10, 10) the part must stand at (2, 2).
    PsdLayerInfo record;
    ASSERT_TRUE(PsdGetLayerInfo(c.document->data(), c.document->size(), &record,
                                PsdFindLayer(c.document->data(), c.document->size(), c.parts[i].c_str())));
    EXPECT_EQ(part->GetPosition().x, record.left - c.box.left) << c.parts[i];
    EXPECT_EQ(part->GetPosition().y, record.top - c.box.top) << c.parts[i];
  }
  EXPECT_FALSE(compositor.IsVisible());
  EXPECT_TRUE(compositor.GetFlags() & CLayerControl::kKeepsCoverage);
}

// A base at the start sets the box alone: 10 to 30, although its clipped layers reach only from 12
// to 24. It also uses up one of an explicit count, so 3 layers from index 2 give two parts.
// Without a base at the start the box is the union of the parts: "c5" and "top" give {0, 20, 24,
// 34}.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CompositorRangeTest,
    ::testing::Values(
        RangeCase{"ClippingBaseGivesItsClippedLayersAndItsBox",
                  &ClippingDocument(),
                  2,
                  CLayerControlCompositor::kAutomaticCount,
                  {"c3", "c4", "c5"},
                  {10, 10, 30, 30}},
        RangeCase{"ClippingBaseByName",
                  &ClippingDocument(),
                  PsdSelector("base"),
                  CLayerControlCompositor::kAutomaticCount,
                  {"c3", "c4", "c5"},
                  {10, 10, 30, 30}},
        RangeCase{"ExplicitCountSkipsTheBase", &ClippingDocument(), 2, 3, {"c3", "c4"}, {10, 10, 30, 30}},
        RangeCase{"AutomaticStopsBeforeTheNextClippingBase",
                  &ClippingDocument(),
                  PSD_NONE,
                  CLayerControlCompositor::kAutomaticCount,
                  {"a", "b"},
                  {0, 0, 8, 4}},
        RangeCase{"ExplicitCountEndsAtTheLastLayer", &ClippingDocument(), 5, 10, {"c5", "top"}, {0, 20, 24, 34}},
        RangeCase{"WithoutClippingAllLayers",
                  &PlainDocument(),
                  0,
                  CLayerControlCompositor::kAutomaticCount,
                  {"p0", "p1", "p2"},
                  {0, 1, 9, 12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorTest, TheMaskHoldsTheCoverageOfThePartsNotOfTheBase) {
  const psdwriter::Bytes& document = ClippingDocument();
  CLayerControlCompositor compositor;
  ASSERT_TRUE(compositor.LoadPSD(document.data(), document.size(), 2, CLayerControlCompositor::kAutomaticCount));
  const CDIBitmap* mask = compositor.GetMask();
  // Mask coordinates start at the box, so 10 is added to get the document's: (0, 0) is (10, 10),
  // where only the base lies. Likewise (2, 2) is the first pixel of "c3" and (13, 13) the last of
  // "c5".
  EXPECT_EQ(*mask->GetPixelAddress(0, 0), 0) << "the base's corner is covered by no part";
  EXPECT_EQ(*mask->GetPixelAddress(2, 2), 255) << "c3";
  EXPECT_EQ(*mask->GetPixelAddress(13, 13), 255) << "c5";
  EXPECT_EQ(*mask->GetPixelAddress(19, 19), 0);
  const BYTE* c5 = compositor.GetImage()->GetPixelAddress(11, 11);
  EXPECT_EQ(c5[0], kBlue.blue);
}

// A "hue " part has no colour of its own except where it is drawn first.
TEST_F(CompositorTest, AHuePartShowsOnlyWhereItIsTheLowestPart) {
  const psdwriter::Bytes hueBelow = Document(
      8, 4,
      {SolidLayer({0, 0, 4, 4}, kRed, "hue", layertest::Opaque(), "hue "), SolidLayer({0, 0, 2, 4}, kGreen, "over")});
  const psdwriter::Bytes hueAbove = Document(
      8, 4,
      {SolidLayer({0, 0, 2, 4}, kGreen, "under"), SolidLayer({0, 0, 4, 4}, kRed, "hue", layertest::Opaque(), "hue ")});
  CLayerControlCompositor below, above;
  ASSERT_TRUE(below.LoadPSD(hueBelow.data(), hueBelow.size(), 0, CLayerControlCompositor::kAutomaticCount));
  ASSERT_TRUE(above.LoadPSD(hueAbove.data(), hueAbove.size(), 0, CLayerControlCompositor::kAutomaticCount));
  // Column 1 lies in both layers of each document, column 3 only in the hue layer, since the green
  // one ends at x = 2.
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(below.GetImage()->GetPixelAddress(1, y)[1], kGreen.green);
    EXPECT_EQ(below.GetImage()->GetPixelAddress(3, y)[2], kRed.red) << "copied where it lies lowest";
    EXPECT_EQ(above.GetImage()->GetPixelAddress(1, y)[1], kGreen.green);
    // Nothing lies under the hue layer in this column, yet it gives no colour, because it is not
    // the lowest part. Its coverage is still added to the mask.
    EXPECT_EQ(above.GetImage()->GetPixelAddress(3, y)[2], 0) << "no colour above another part";
    EXPECT_EQ(*above.GetMask()->GetPixelAddress(3, y), 255) << "but its coverage counts";
  }
}

struct FailureCase {
  const char* name;
  INT_PTR first;
  std::size_t cut;  // bytes taken from the document's end
};

class CompositorFailureTest : public CompositorTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CompositorFailureTest, LeavesTheCompositorClearedAndInvisible) {
  const psdwriter::Bytes& document = ClippingDocument();
  CLayerControlCompositor compositor;
  // A good load comes first, so that the failing one has parts, pictures, visibility and an
  // animation kind to clear away.
  ASSERT_TRUE(compositor.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount));
  compositor.Show(1, 0, 0, 0);
  compositor.animationKind = CLayerControlAnimator::kFadeOut;
  // The data pointer stays the same and only the stated size shrinks, so the loader has to keep to
  // the size it is given.
  EXPECT_EQ(compositor.LoadPSD(document.data(), document.size() - GetParam().cut, GetParam().first,
                               CLayerControlCompositor::kAutomaticCount),
            0);
  EXPECT_EQ(compositor.GetPartLayerCount(), 0);
  EXPECT_EQ(compositor.GetChildCount(), 0);
  EXPECT_FALSE(compositor.IsVisible());
  EXPECT_FALSE(compositor.GetImage()->IsValid());
  EXPECT_FALSE(compositor.GetMask()->IsValid());
  // Equality also proves that the kKeepsCoverage flag, which a successful load sets, is gone
  // again.
  EXPECT_EQ(compositor.GetFlags(), CLayerControl::kComposes);
  EXPECT_EQ(compositor.animationKind, CLayerControlAnimator::kNoAnimation);
}

// The document has layers 0 to 6, so 7 is the first index past the end. Cutting the size less 300
// leaves just the first 300 bytes.
INSTANTIATE_TEST_SUITE_P(Failures, CompositorFailureTest,
                         ::testing::Values(FailureCase{"UnknownName", PsdSelector("nowhere"), 0},
                                           FailureCase{"PastTheLastLayer", 7, 0}, FailureCase{"NegativeIndex", -5, 0},
                                           FailureCase{"TruncatedRecords", 0, ClippingDocument().size() - 300},
                                           FailureCase{"TruncatedPixels", 6, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the skip queries, which every animation step asks.
class WatchedCompositor : public CLayerControlCompositor {
 public:
  // Answers "no skip", so an animation that did start would run through its steps and be counted.
  int IsSkipInput() override {
    ++queries;
    return 0;
  }
  int queries = 0;
};

TEST_F(CompositorTest, ClearingAVisibleAnimatedCompositorHidesItWithoutAnimating) {
  const psdwriter::Bytes& document = PlainDocument();
  CLayerControl root;
  root.CreateImage(20, 20, 24);
  WatchedCompositor compositor;
  root.AddLayer(&compositor);
  ASSERT_TRUE(compositor.LoadPSD(document.data(), document.size(), 0, CLayerControlCompositor::kAutomaticCount));
  compositor.Show(1, 1, 1, 1);
  // Set after Show, so that showing does not start the fade. The counter is not reset in between,
  // so the zero below covers both Show and Clear.
  compositor.animationKind = CLayerControlAnimator::kFadeOut;
  compositor.Clear();
  EXPECT_EQ(compositor.queries, 0);
  EXPECT_FALSE(compositor.IsVisible());
  EXPECT_EQ(compositor.animationKind, CLayerControlAnimator::kNoAnimation);
}

// A clipping group with a multiply layer and a half-transparent layer, shown
// faded over a striped background.
TEST_F(CompositorTest, AComposedFrameMatchesItsReference) {
  // The "glow" coverage is capped before it becomes a byte; a sum of 290 would otherwise wrap to
  // 34 and leave a hole in the ramp.
  const psdwriter::Bytes document =
      Document(24, 20,
               {SolidLayer({0, 0, 24, 20}, kWhite, "ground"),
                SolidLayer({2, 2, 18, 16}, {240, 220, 200}, "base",
                           [](int x, int y) { return std::uint8_t(x + y < 20 ? 255 : 0); }),
                ClippedLayer({4, 3, 14, 12}, {60, 140, 220}, "tint"),
                ClippedLayer({6, 6, 18, 16}, {128, 128, 255}, "shade", "mul "),
                SolidLayer(
                    {10, 10, 22, 18}, {250, 200, 0}, "glow",
                    [](int x, int y) { return std::uint8_t(std::min(255, 20 * x + 10 * y)); }, "norm", 0, 160)});
  CLayerControl root;
  ASSERT_TRUE(root.CreateImage(32, 24, 24));
  CLayerControl background;
  ASSERT_TRUE(background.CreateImage(32, 24, 24));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      BYTE* pixel = background.GetImage()->GetPixelAddress(x, y);
      // The three channels differ in direction, so a shift or a swapped channel changes the frame.
      // The factors stay within a byte: y reaches 23 and gives 230, x reaches 31 and gives 248.
      // Green changes between 40 and 200 every four columns.
      pixel[0] = static_cast<BYTE>(y * 10);
      pixel[1] = static_cast<BYTE>((x / 4) % 2 ? 200 : 40);
      pixel[2] = static_cast<BYTE>(x * 8);
    }
  background.Show(1, 0, 0, 0);
  // Added before the compositor, so it lies beneath it.
  root.AddLayer(&background);
  CLayerControlCompositor compositor;
  root.AddLayer(&compositor);
  ASSERT_TRUE(compositor.LoadPSD(document.data(), document.size(), 1, 4));  // the group and "glow"
  // Has to follow LoadPSD, which puts the compositor at its box's corner and would overwrite an
  // earlier move. Position and opacity are set while it is still hidden; Show then composes the
  // frame once with both.
  compositor.Move(5, 3, 0, 0, 0);
  compositor.SetOpacity(200, 0, 0, 0);
  compositor.Show(1, 1, 1, 1);
  // The whole root picture is compared, so the background around the compositor counts as well as
  // the blended area.
  EXPECT_TRUE(testing_support::FrameMatches(*root.GetImage(), 0x20a21924b6706c56u, "compositor_clipping_multiply"));
}

}  // namespace
}  // namespace VRN
