// Loading one PSD layer into a layer: the kernel from the blend key, the PSD
// opacity folded into the mask, and documents whose layer cannot be loaded.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/psd.h"
#include "engine/files/resource.h"
#include "engine/layers/blend_mode_keys.h"
#include "layer_documents.h"
#include "layer_stage.h"
#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

namespace VRN {
namespace {

using ::layertest::Document;
using ::layertest::SolidLayer;

// Pairs the four bytes of a blend key with the kernel expected for them. One case has a zero as
// its fourth byte, so code that needs the whole key has to read four positions and not stop at a
// terminator.
struct KeyCase {
  const char* key;
  BlendKernel kernel;
};

// The case's name: the key's four bytes with a space as "Sp" and a zero as "Nul".
std::string KeyName(const char* key) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores in a parameter name and wants each name
  // once. Spelling out the last byte keeps near twins apart: "mul " becomes mulSp, and the key
  // ending in a zero becomes mulNul.
  for (int i = 0; i < 4; ++i) name += key[i] == ' ' ? "Sp" : key[i] == '\0' ? "Nul" : std::string(1, key[i]);
  return name;
}

class BlendKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BlendKeyTest, TheStoredKeySelectsTheKernel) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(BlendKernelForKey(c.key), c.kernel) << c.key;
}

// Two fallbacks are kept apart here: keys such as "diss" and "hue " are expected to give
// BlendNone, while a key that matches nothing gives BlendNormal.
INSTANTIATE_TEST_SUITE_P(
    Keys, BlendKeyTest,
    ::testing::Values(KeyCase{"norm", BlendNormal}, KeyCase{"diss", BlendNone}, KeyCase{"mul ", BlendMultiply},
                      KeyCase{"scrn", BlendScreen}, KeyCase{"over", BlendOverlay}, KeyCase{"sLit", BlendSoftLight},
                      KeyCase{"hLit", BlendHardLight}, KeyCase{"div ", BlendDodge}, KeyCase{"idiv", BlendNone},
                      KeyCase{"dark", BlendDarken}, KeyCase{"lite", BlendLighten}, KeyCase{"diff", BlendDifference},
                      KeyCase{"smud", BlendNone}, KeyCase{"hue ", BlendNone}, KeyCase{"sat ", BlendNone},
                      KeyCase{"colr", BlendNone}, KeyCase{"lum ", BlendNone},
                      // Keys compare as stored: another case or no trailing space is unknown.
                      KeyCase{"Mul ", BlendNormal}, KeyCase{"mul\0", BlendNormal}, KeyCase{"NORM", BlendNormal}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return KeyName(info.param.key); });

class LayerLoadTest : public ::testing::Test {
 protected:
  // The layer hangs under a black root of 40 by 40 pixels before a test begins, so each load goes
  // into a layer that already has a parent.
  LayerLoadTest() {
    FillTables();
    layertest::MakeSolid(root, 40, 40, RGB(0, 0, 0));
    root.AddLayer(&layer);
  }

  // Members are destroyed in reverse order, so the layer goes before the root it was added to.
  layertest::TestLayer root, layer;
};

TEST_F(LayerLoadTest, ALayerTakesItsPictureMaskNamePlaceAndKernel) {
  // The wanted layer is the second one. A load that ignored the name and took the first would show
  // up in the colour, place, size and kernel.
  const auto document = Document(40, 40,
                                 {SolidLayer({2, 2, 6, 6}, {1, 2, 3}, "under"),
                                  SolidLayer({5, 7, 15, 11}, {200, 100, 50}, "smile", ::layertest::Opaque(), "mul ")});
  ASSERT_EQ(layer.LoadLayer(document.data(), document.size(), PsdSelector("smile")), 1);
  EXPECT_STREQ(layer.GetName(), "smile");
  EXPECT_EQ(layer.GetKernel(), BlendMultiply);
  EXPECT_EQ(layer.GetPosition().x, 5);
  EXPECT_EQ(layer.GetPosition().y, 7);
  // The size comes from the rectangle's edges: 15 - 5 = 10 wide and 11 - 7 = 4 high.
  EXPECT_EQ(layer.GetImage()->GetWidth(), 10);
  EXPECT_EQ(layer.GetMask()->GetHeight(), 4);
  EXPECT_EQ(layertest::PixelAt(*layer.GetImage(), 3, 2), RGB(200, 100, 50));
  EXPECT_FALSE(layer.IsVisible()) << "its owner shows it";
}

TEST_F(LayerLoadTest, ThePsdOpacityScalesTheMaskAndNotTheLayer) {
  // The stored transparency is 255 everywhere and the opacity 128, so each mask value becomes 255
  // * 128 / 255 = 128. The layer's own opacity has to stay 255, or the same factor would count
  // twice.
  const auto document =
      Document(8, 8, {SolidLayer({0, 0, 8, 8}, {9, 9, 9}, "glass", ::layertest::Opaque(), "norm", 0, 128)});
  ASSERT_EQ(layer.LoadLayer(document.data(), document.size(), 0), 1);
  EXPECT_EQ(layer.GetOpacity(), 255);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(*layer.GetMask()->GetPixelAddress(x, y), 128) << x << "," << y;
}

TEST_F(LayerLoadTest, TheMergedImageHasNoMask) {
  // The document is 12 by 10 and its only layer 4 by 4, so a width of 12 proves that the merged
  // image was taken.
  const auto document = Document(12, 10, {SolidLayer({0, 0, 4, 4}, {9, 9, 9}, "only")});
  ASSERT_EQ(layer.LoadLayer(document.data(), document.size(), PSD_NONE), 1);
  EXPECT_EQ(layer.GetImage()->GetWidth(), 12);
  EXPECT_FALSE(layer.GetMask()->IsValid());
  EXPECT_EQ(layer.GetKernel(), BlendNormal);
}

TEST_F(LayerLoadTest, ALayerWithoutTransparencyLoadsWithoutAMask) {
  // Built by hand because SolidLayer always passes a transparency channel. The null pointer given
  // to MakeLayer leaves it out, and 16 is the pixel count of the 4 by 4 planes.
  psdwriter::Document document;
  document.width = document.height = 4;
  document.merged = {psdwriter::Bytes(16), psdwriter::Bytes(16), psdwriter::Bytes(16)};
  document.layers = {psdwriter::MakeLayer(0, 0, 4, 4, {psdwriter::Bytes(16, 7), psdwriter::Bytes(16, 7),
                                                       psdwriter::Bytes(16, 7)},
                                          nullptr, "flat")};
  const auto bytes = psdwriter::WriteDocument(document);
  ASSERT_EQ(layer.LoadLayer(bytes.data(), bytes.size(), 0), 1);
  EXPECT_TRUE(layer.GetImage()->IsValid());
  EXPECT_FALSE(layer.GetMask()->IsValid());
}

// Whatever the document, a layer that cannot be loaded is left empty and invisible.
TEST_F(LayerLoadTest, ALayerThatCannotBeLoadedLeavesAnEmptyInvisibleLayer) {
  const auto good = Document(8, 8, {SolidLayer({0, 0, 8, 8}, {9, 9, 9}, "a")});
  const auto empty = Document(8, 8, {SolidLayer({3, 3, 3, 3}, {9, 9, 9}, "empty")});
  psdwriter::Document emptyChannels;
  emptyChannels.width = emptyChannels.height = 4;
  emptyChannels.merged = {psdwriter::Bytes(16), psdwriter::Bytes(16), psdwriter::Bytes(16)};
  // Unlike the zero-sized layer above, this one claims an area of 4 by 4 but has no channel data
  // to fill it.
  psdwriter::Layer hollow;
  hollow.right = hollow.bottom = 4;
  hollow.name = "hollow";
  emptyChannels.layers = {hollow};
  const auto noChannels = psdwriter::WriteDocument(emptyChannels);
  // The first half of the valid document is copied into a buffer of its own, so the data really
  // ends where the size says.
  const std::string truncated(reinterpret_cast<const char*>(good.data()), good.size() / 2);

  // The last field is passed to LoadLayer as the selector, and holds either a plain index, such as
  // 5, or the result of PsdSelector for a name.
  struct Case {
    const char* name;
    const void* data;
    std::size_t size;
    INT_PTR layer;
  };
  const Case cases[] = {
      {"missing index", good.data(), good.size(), 5},
      {"missing name", good.data(), good.size(), PsdSelector("b")},
      {"zero-sized layer", empty.data(), empty.size(), 0},
      {"layer without channels", noChannels.data(), noChannels.size(), 0},
      {"truncated document", truncated.data(), truncated.size(), 0},
      {"no bytes", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    // Each round first loads a good picture and shows it. Without that, the checks below would
    // pass on a layer that was empty all along, and would not prove that a failed load clears the
    // old content.
    ASSERT_EQ(layer.LoadLayer(good.data(), good.size(), 0), 1);
    layer.Show(1, 1, 1, 0);
    EXPECT_EQ(layer.LoadLayer(c.data, c.size, c.layer), 0) << c.name;
    EXPECT_FALSE(layer.GetImage()->IsValid()) << c.name;
    EXPECT_FALSE(layer.GetMask()->IsValid()) << c.name;
    EXPECT_FALSE(layer.IsVisible()) << c.name;
  }
}

// A picture whose layer is damaged (a PackBits run longer than its row) says so,
// once, by the name it was opened under and the layer's name.
TEST_F(LayerLoadTest, ADamagedLayerIsReportedOnceByItsPictureAndLayerName) {
  // The two layers differ in colour so that the search below tells their rows apart: a red row of
  // the first is a run of 0x21, one of the second a run of 0x31.
  psdwriter::Bytes bytes = Document(8, 8, {SolidLayer({0, 0, 8, 8}, {0x21, 0x22, 0x23}, "壊れ"),
                                SolidLayer({0, 0, 8, 8}, {0x31, 0x32, 0x33}, "無事")});
  // The first row of the first layer's red: a run of eight (header -7) becomes a run of ten.
  const psdwriter::Bytes run = {0xF9, 0x21};
  const auto at = std::search(bytes.begin(), bytes.end(), run.begin(), run.end());
  ASSERT_NE(at, bytes.end());
  *at = 0xF7;
  test::TempDirectory directory;
  // The guard is created before the current directory changes, and as a later local it is
  // destroyed before the temporary directory.
  test::CurrentDirectoryGuard currentDirectory;
  std::filesystem::current_path(directory.Host());
  directory.Write("DAMAGED.PSD", std::string(bytes.begin(), bytes.end()));
  // The headless backend is shared by the tests, so boxes shown earlier are taken out first and
  // the count below covers this test alone.
  backend::headless::Instance().TakeShownMessageBoxes();

  // The mapping is declared outside the loads because all four read through the pointer obtained
  // from it.
  CFileMap map;
  std::uint64_t size = 0;
  const void* psd = OpenResource(map, "DAMAGED", "", ".PSD", &size);
  ASSERT_NE(psd, nullptr);
  EXPECT_EQ(layer.LoadLayer(psd, size, PsdSelector("壊れ")), 0);
  // The second failure of the same layer must return 0 again but add no box, which the count of
  // one below checks.
  EXPECT_EQ(layer.LoadLayer(psd, size, PsdSelector("壊れ")), 0);
  EXPECT_EQ(layer.LoadLayer(psd, size, PsdSelector("無事")), 1);
  EXPECT_EQ(layer.LoadLayer(psd, size, PsdSelector("ない")), 0) << "a missing layer is its caller's to report";
  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  // The count is asserted and not just expected, since the next lines index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("DAMAGED.PSD"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("壊れ"), std::string::npos) << boxes[0].text;
}

}  // namespace
}  // namespace VRN
