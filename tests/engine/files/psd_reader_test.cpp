/*
 * Builds small documents in memory, reads them back and compares the results with what went in. A
 * test fills a Document, turns it into bytes with WriteDocument, creates a bitmap of fitting size
 * and depth, and decodes into it. Expected pixels come from Sample, which recomputes what Plane
 * stored for the same position and seed, so the seeds on both sides have to agree. Failure cases
 * alter or shorten valid bytes, or pass an unsuitable target or position.
 */
#include "engine/files/psd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/files/psd_test_documents.h"

namespace VRN {
namespace {

using psdtest::Bytes;
using psdtest::Plane;
using psdtest::RgbPlanes;
using psdtest::Sample;
using psdwriter::Compression;
using psdwriter::Document;
using psdwriter::Layer;
using psdwriter::MakeLayer;

// Three layers: a background without transparency, a sprite with one, and a
// clipped layer; names, flags and resources set.
Document LayeredDocument(Compression compression) {
  // Seed 9 keeps the transparency apart from the sprite's colours, which use seeds 2, 3 and 4.
  const Bytes alpha = Plane(6, 5, 9);
  Layer background = MakeLayer(0, 0, 16, 12, RgbPlanes(16, 12, 1), nullptr, "背景");
  Layer sprite = MakeLayer(3, 4, 6, 5, RgbPlanes(6, 5, 2), &alpha, "吹き出しなし");
  sprite.opacity = 200;
  // Sets the two low bits, which the reader reports as transparencyProtected and hidden.
  sprite.flags = 3;
  sprite.blendKey = {'m', 'u', 'l', ' '};
  // Of these 4 × 4 pixels only columns 2 and 3 of row 3 fall on the canvas.
  Layer clipped = MakeLayer(-2, -3, 4, 4, RgbPlanes(4, 4, 3), nullptr, "clipped");
  clipped.clipping = 1;
  // Has to run before the layers go into the document, since the list there holds copies.
  for (Layer* layer : {&background, &sprite, &clipped}) layer->compression = compression;
  Document d = psdtest::RgbDocument(16, 12, {background, sprite, clipped});
  d.mergedCompression = compression;
  d.targetLayer = 1;
  // One id per layer, in layer order; the sprite and the clipped layer share group 7.
  d.groupIds = {0, 7, 7};
  return d;
}

class PsdBothCompressions : public testing::TestWithParam<Compression> {
 protected:
  Bytes bytes = psdwriter::WriteDocument(LayeredDocument(GetParam()));
};

TEST_P(PsdBothCompressions, SummaryAndLayerRecords) {
  PsdImageInfo info;
  ASSERT_TRUE(PsdGetImageInfo(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.width, 16u);
  EXPECT_EQ(info.height, 12u);
  EXPECT_EQ(info.dibBitCount, 24);
  EXPECT_EQ(info.channelBitCount, 8);
  EXPECT_EQ(info.paletteSize, 0);
  EXPECT_EQ(info.layerCount, 3);
  EXPECT_FALSE(info.mergedAlpha);
  EXPECT_EQ(info.targetLayer, 1);

  PsdLayerInfo layer;
  ASSERT_TRUE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, 1));
  EXPECT_EQ(layer.left, 3);
  EXPECT_EQ(layer.top, 4);
  EXPECT_EQ(layer.width, 6);
  EXPECT_EQ(layer.height, 5);
  // Three colours and the transparency.
  EXPECT_EQ(layer.channelCount, 4);
  EXPECT_EQ(std::memcmp(layer.blendMode, "mul ", 4), 0);
  EXPECT_EQ(layer.opacity, 200);
  EXPECT_TRUE(layer.transparencyProtected);
  EXPECT_TRUE(layer.hidden);
  EXPECT_TRUE(layer.hasTransparency);
  EXPECT_STREQ(layer.name, "吹き出しなし");
  EXPECT_EQ(layer.groupId, 7);
  // Counts the clipped layers that follow this one: the sprite has one above it, and the last
  // layer has none.
  EXPECT_EQ(layer.clippedCount, 1);
  ASSERT_TRUE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, 2));
  EXPECT_EQ(layer.left, -2);
  EXPECT_EQ(layer.clipping, 1);
  EXPECT_EQ(layer.clippedCount, 0);
  // Valid indices are 0 to 2, so both the layer count itself and -1 are refused.
  EXPECT_FALSE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, 3));
  EXPECT_FALSE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, -1));
  EXPECT_NE(PsdFindResource(bytes.data(), bytes.size(), 1026), nullptr);
  EXPECT_EQ(PsdFindResource(bytes.data(), bytes.size(), 1006), nullptr);
}

TEST_P(PsdBothCompressions, DecodesRedToByteTwoGreenToOneBlueToZero) {
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(16, 12, 24));
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // The merged planes use seeds 0, 1 and 2 for red, green and blue.
      const BYTE* p = dib.GetPixelAddress(x, y);
      ASSERT_EQ(p[2], Sample(16, x, y, 0));
      ASSERT_EQ(p[1], Sample(16, x, y, 1));
      ASSERT_EQ(p[0], Sample(16, x, y, 2));
    }
  CDIBitmap sprite;
  ASSERT_TRUE(sprite.Create(8, 8, 24));
  // With the last argument false, the position given is where the layer's corner lands, and its
  // own place at (3, 4) is ignored. Layer pixel (5, 4) therefore ends up at (1 + 5, 2 + 4) in the
  // target.
  ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &sprite, 1, 1, 2, false));
  EXPECT_EQ(sprite.GetPixelAddress(1 + 5, 2 + 4)[2], Sample(6, 5, 4, 2));
  EXPECT_EQ(sprite.GetPixelAddress(1, 2)[0], Sample(6, 0, 0, 4));
  CDIBitmap alpha;
  ASSERT_TRUE(alpha.Create(6, 5, 8));
  ASSERT_TRUE(PsdDecodeChannel(bytes.data(), bytes.size(), &alpha, 1, -1, 0, 0, false));
  EXPECT_EQ(*alpha.GetPixelAddress(5, 4), Sample(6, 5, 4, 9));
}

// Reads past a prefix land outside its own allocation, which the sanitizer builds catch.
TEST_P(PsdBothCompressions, EveryTruncationFails) {
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(16, 12, 24));
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    Bytes prefix(bytes.begin(), bytes.begin() + size);
    // The merged image is the last part of the file, so even one missing byte cuts into it.
    EXPECT_FALSE(PsdDecodeImage(prefix.data(), prefix.size(), &dib, 0, 0)) << size;
    // The results are ignored from here on, because a longer prefix can still hold the whole layer
    // or its name.
    PsdDecodeLayer(prefix.data(), prefix.size(), &dib, 1, 0, 0, true);
    PsdDecodeLayerMasked(prefix.data(), prefix.size(), &dib, 1, 0, 0, true);
    PsdFindLayer(prefix.data(), prefix.size(), "clipped");
  }
}

INSTANTIATE_TEST_SUITE_P(Compressions, PsdBothCompressions, testing::Values(Compression::kRaw, Compression::kRle),
                         [](const testing::TestParamInfo<Compression>& info) {
                           return info.param == Compression::kRaw ? std::string("Raw") : std::string("Rle");
                         });

TEST(PsdReader, RejectsBadHeadersAndMismatchedTargets) {
  Bytes bytes = psdwriter::WriteDocument(LayeredDocument(Compression::kRle));
  PsdImageInfo info;
  for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{9}}) {
    Bytes bad = bytes;
    // Flipping the lowest bit is enough: byte 5 is the low byte of the version, which goes from 1
    // to 0.
    bad[at] ^= 1;  // signature, version, reserved
    EXPECT_FALSE(PsdGetImageInfo(bad.data(), bad.size(), &info)) << at;
  }
  EXPECT_FALSE(PsdGetImageInfo(nullptr, 100, &info));
  CDIBitmap gray;
  ASSERT_TRUE(gray.Create(16, 12, 8));
  // A colour document needs a 24-bit target. The refusal has to come before the first write, which
  // the loop below checks by expecting the fresh bitmap to be still all zero.
  EXPECT_FALSE(PsdDecodeImage(bytes.data(), bytes.size(), &gray, 0, 0));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(*gray.GetPixelAddress(x, y), 0) << "nothing written";
}

TEST(PsdReader, NegativePositionsAndOverhangAreClipped) {
  const Bytes bytes = psdwriter::WriteDocument(LayeredDocument(Compression::kRle));
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(10, 10, 24));
  // Canvas pixel (3, 2) lands in the target's corner, and (12, 11), on the last canvas row, lands
  // at (9, 9). The columns beyond 12 fall off the right side.
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, -3, -2));
  EXPECT_EQ(dib.GetPixelAddress(0, 0)[2], Sample(16, 3, 2, 0));
  EXPECT_EQ(dib.GetPixelAddress(9, 9)[2], Sample(16, 12, 11, 0));
  // The clipped layer sits at (-2, -3) on the canvas.
  dib.Fill(0, 0, 10, 10, 0);
  // With the last argument true, the layer's own position is added, so its pixel (2, 3) comes to
  // (0, 0). Only layer columns 2 and 3 are visible, which leaves target column 2 at the zero it
  // was filled with.
  ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 2, 0, 0, true));
  EXPECT_EQ(dib.GetPixelAddress(0, 0)[2], Sample(4, 2, 3, 3));
  EXPECT_EQ(dib.GetPixelAddress(2, 0)[2], 0);
}

TEST(PsdReader, RunCrossingTheRowEndFails) {
  Document d = psdtest::RgbDocument(4, 2, {});
  d.mergedCompression = Compression::kRle;
  Bytes bytes = psdwriter::WriteDocument(d);
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(4, 2, 24));
  // Decoding the intact bytes first shows that the later failure comes from the changed header
  // alone.
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0));
  // The merged data: compression, 3 × 2 counts, then the rows. Make the first
  // row's first header a repeat of 5 bytes in a row of 4.
  const std::size_t mergedAt = 26 + 4 + 4 + 4 + 2 + 12;  // no palette, resources or layers
  // The 12 bytes of row counts end at mergedAt and the two-byte compression field stands before
  // them, so its low byte is 13 back.
  ASSERT_EQ(bytes[mergedAt - 13], 1) << "RLE";
  // A negative PackBits header n repeats the next byte 1 - n times, here 1 + 4 = 5.
  bytes[mergedAt] = static_cast<std::uint8_t>(-4);
  EXPECT_FALSE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0));
}

TEST(PsdReader, NamesAndAlphaChannels) {
  const std::string longName(40, 'n');
  Layer a = MakeLayer(0, 0, 1, 1, RgbPlanes(1, 1, 0), nullptr, "twin");
  Layer b = MakeLayer(0, 0, 1, 1, RgbPlanes(1, 1, 0), nullptr, "twin");
  Layer c = MakeLayer(0, 0, 1, 1, RgbPlanes(1, 1, 0), nullptr, longName + "tail");
  Document d = psdtest::RgbDocument(2, 2, {a, b, c});
  // Three colours plus two extra channels; merged needs one plane for each, so two are appended to
  // the three that RgbDocument made.
  d.channels = 5;
  d.merged.push_back(Plane(2, 2, 5));
  d.merged.push_back(Plane(2, 2, 6));
  d.alphaNames = {"shade", "glow"};
  Bytes bytes = psdwriter::WriteDocument(d);
  // Of two layers with the same name, the lower index is returned.
  EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), "twin"), 0);
  EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), longName.c_str()), 2) << "a long name matches a prefix";
  EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), "twi"), PSD_NONE) << "a short one must be whole";
  // Extra channels are numbered after the three colours, so the second name gives 3 + 1 = 4.
  EXPECT_EQ(PsdFindAlphaChannel(bytes.data(), bytes.size(), "glow"), 4);
  EXPECT_EQ(PsdFindAlphaChannel(bytes.data(), bytes.size(), "glo"), PSD_NONE);

  // A negative count marks the first extra channel as the merged image's transparency. The reader
  // still reports 3 layers, but "shade" becomes channel -1 and "glow" moves down from 4 to 3.
  d.negativeLayerCount = true;
  bytes = psdwriter::WriteDocument(d);
  PsdImageInfo info;
  ASSERT_TRUE(PsdGetImageInfo(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.layerCount, 3);
  EXPECT_TRUE(info.mergedAlpha);
  EXPECT_EQ(PsdFindAlphaChannel(bytes.data(), bytes.size(), "shade"), -1);
  EXPECT_EQ(PsdFindAlphaChannel(bytes.data(), bytes.size(), "glow"), 3);
}

TEST(PsdReader, MaskedDecodeBlendsThroughTransparencyAndOpacity) {
  const Bytes alpha = {0, 128, 255, 255};
  const Bytes white(4, 255);
  // The layer covers columns 1 to 4, so columns 0 and 5 have to keep the background.
  Layer top = MakeLayer(1, 0, 4, 1, {white, white, white}, &alpha, "top");
  top.opacity = 200;
  Layer plain = MakeLayer(0, 0, 4, 1, {white, white, white}, nullptr, "plain");
  const Bytes bytes = psdwriter::WriteDocument(psdtest::RgbDocument(6, 1, {top, plain}));
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(6, 1, 24));
  dib.Fill(0, 0, 6, 1, RGB(100, 100, 100));
  ASSERT_TRUE(PsdDecodeLayerMasked(bytes.data(), bytes.size(), &dib, 0, 0, 0, true));
  // Weights use integer division. Transparency 128 at opacity 200 gives 128 * 200 / 255 = 100, and
  // the pixel becomes (100 * 155 + 255 * 100) / 255 = 160. Full transparency values give weight
  // 200 and 221. Column 1 has weight 0 and stays 100.
  const int expected[6] = {100, 100, (100 * (255 - 128 * 200 / 255) + 255 * (128 * 200 / 255)) / 255,
                           (100 * 55 + 255 * 200) / 255, (100 * 55 + 255 * 200) / 255, 100};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(dib.GetPixelAddress(x, 0)[1], expected[x]) << x;
  // Without a transparency channel the layer is decoded as it is.
  ASSERT_TRUE(PsdDecodeLayerMasked(bytes.data(), bytes.size(), &dib, 1, 0, 0, true));
  EXPECT_EQ(dib.GetPixelAddress(0, 0)[0], 255);
}

TEST(PsdReader, GrayscaleIndexedAndBitmapPalettes) {
  Document gray;
  gray.colorMode = psdwriter::kGrayscale;
  gray.channels = 1;
  gray.width = 3;
  gray.height = 2;
  gray.merged = {Plane(3, 2, 4)};
  Bytes bytes = psdwriter::WriteDocument(gray);
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(3, 2, 8));
  // A wrong colour is planted so that the check below proves the decode itself writes the grey
  // ramp into the colour table.
  dib.GetColors()[77] = RGBQUAD{1, 2, 3, 0};
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0));
  EXPECT_EQ(dib.GetColors()[77].rgbRed, 77);
  EXPECT_EQ(*dib.GetPixelAddress(2, 1), Sample(3, 2, 1, 4));

  Document indexed = gray;
  indexed.colorMode = psdwriter::kIndexed;
  indexed.palette.resize(768);
  // The palette is stored by component, not by entry: 256 reds, then 256 greens, then 256 blues.
  for (int i = 0; i < 256; ++i) indexed.palette[i] = 10, indexed.palette[256 + i] = 20, indexed.palette[512 + i] = BYTE(i);
  bytes = psdwriter::WriteDocument(indexed);
  // Replaces only the colour table; no pixels are decoded here, so the grey document's bitmap can
  // be reused.
  ASSERT_TRUE(PsdLoadPalette(bytes.data(), bytes.size(), &dib));
  EXPECT_EQ(dib.GetColors()[5].rgbRed, 10);
  EXPECT_EQ(dib.GetColors()[5].rgbGreen, 20);
  EXPECT_EQ(dib.GetColors()[5].rgbBlue, 5);

  Document bitmap = gray;
  bitmap.colorMode = psdwriter::kBitmap;
  bitmap.depth = 1;
  bitmap.width = 10;
  // Ten pixels at one bit each take two bytes per row, so the rows are A5 C0 and 0F 40.
  bitmap.merged = {Bytes{0xA5, 0xC0, 0x0F, 0x40}};
  bytes = psdwriter::WriteDocument(bitmap);
  CDIBitmap bits;
  ASSERT_TRUE(bits.Create(10, 2, 1));
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &bits, 0, 0));
  EXPECT_EQ(bits.GetPixelAddress(0, 0)[0], 0xA5);
  // The index counts bytes within the row, so this is the second byte of the second row.
  EXPECT_EQ(bits.GetPixelAddress(0, 1)[1], 0x40);
  EXPECT_EQ(bits.GetColors()[0].rgbRed, 255) << "0 is white";
  EXPECT_EQ(bits.GetColors()[1].rgbRed, 0);

  Document rgb = psdtest::RgbDocument(1, 1, {});
  bytes = psdwriter::WriteDocument(rgb);
  // An RGB document has no palette to load.
  EXPECT_FALSE(PsdLoadPalette(bytes.data(), bytes.size(), &dib));
}

// What other writers produce and the reader must survive with the right answer.
TEST(PsdReader, RecordsAndHeadersFromOtherWriters) {
  // A fill layer of 0 × -1, as Photoshop writes one: its pixels are refused, the
  // layers above it are still found by name.
  Layer fill;
  // The other edges keep their defaults, which makes the height negative.
  fill.bottom = -1;
  fill.name = "fill";
  Layer above = MakeLayer(0, 0, 2, 2, RgbPlanes(2, 2, 1), nullptr, "above");
  Bytes bytes = psdwriter::WriteDocument(psdtest::RgbDocument(2, 2, {fill, above}));
  // The refused record still occupies index 0, so the layer above it keeps index 1.
  EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), "above"), 1);
  EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), "fill"), PSD_NONE);
  PsdLayerInfo layer;
  EXPECT_FALSE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, 0));
  CDIBitmap dib;
  // The same argument takes a layer name, passed as a pointer cast to an integer, or PSD_NONE as
  // in the calls below.
  EXPECT_TRUE(PsdLoadImage(bytes.data(), bytes.size(), &dib, true, reinterpret_cast<INT_PTR>("above"), PSD_NONE, 0,
                           0, false));

  // A canvas past the side limit is refused before a picture of its size is made.
  bytes = psdwriter::WriteDocument(psdtest::RgbDocument(2, 2, {}));
  for (const std::size_t at : {std::size_t{14}, std::size_t{18}}) {  // height, width
    Bytes huge = bytes;
    // Sizes are stored high byte first, so these four bytes read as 0x7FFFFFFF, or 2147483647.
    huge[at] = 0x7F, huge[at + 1] = huge[at + 2] = huge[at + 3] = 0xFF;
    CDIBitmap canvas;
    EXPECT_FALSE(PsdLoadImage(huge.data(), huge.size(), &canvas, true, PSD_NONE, PSD_NONE, 0, 0, false)) << at;
    EXPECT_FALSE(canvas.IsValid()) << at;
  }

  // A 1-bit picture placed across the target's edge is drawn or refused, never
  // reported drawn while the target stays blank.
  Document bitmap;
  bitmap.colorMode = psdwriter::kBitmap;
  bitmap.depth = 1;
  bitmap.channels = 1;
  bitmap.width = 8;
  bitmap.height = 1;
  bitmap.merged = {Bytes{0xFF}};
  bytes = psdwriter::WriteDocument(bitmap);
  CDIBitmap bits;
  ASSERT_TRUE(bits.Create(8, 1, 1));
  EXPECT_FALSE(PsdDecodeImage(bytes.data(), bytes.size(), &bits, -1, 0));
}

TEST(PsdReader, SixteenBitSamplesGiveTheirHighByte) {
  Document d;
  d.depth = 16;
  d.width = 2;
  d.height = 1;
  // Two samples, high byte first: 0x1234 has to come out as 0x12 and 0xABCD as 0xAB.
  const Bytes wide = {0x12, 0x34, 0xAB, 0xCD};
  d.merged = {wide, wide, wide};
  d.layers = {MakeLayer(0, 0, 2, 1, {wide, wide, wide}, &wide, "deep")};
  for (Compression c : {Compression::kRaw, Compression::kRle}) {
    d.mergedCompression = c;
    d.layers[0].compression = c;
    const Bytes bytes = psdwriter::WriteDocument(d);
    CDIBitmap dib, alpha;
    ASSERT_TRUE(dib.Create(2, 1, 24));
    ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0));
    EXPECT_EQ(dib.GetPixelAddress(1, 0)[2], 0xAB);
    // Cleared so that the layer check can't pass on pixels left by the merged image.
    dib.Fill(0, 0, 2, 1, 0);
    ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 0, 0, 0, false));
    EXPECT_EQ(dib.GetPixelAddress(1, 0)[0], 0xAB);
    ASSERT_TRUE(alpha.Create(2, 1, 8));
    ASSERT_TRUE(PsdDecodeChannel(bytes.data(), bytes.size(), &alpha, 0, -1, 0, 0, false));
    EXPECT_EQ(*alpha.GetPixelAddress(0, 0), 0x12);
  }
}

TEST(PsdReader, ProgressSeesEveryRowAndCanCancel) {
  const Bytes bytes = psdwriter::WriteDocument(LayeredDocument(Compression::kRle));
  CDIBitmap dib;
  ASSERT_TRUE(dib.Create(16, 12, 24));
  struct Seen {
    // Progress values are never negative here, so -1 means no cancelling.
    int calls = 0, total = 0, cancelAt = -1;
  } seen;
  // A lambda without captures converts to the plain function pointer the reader takes, so its
  // state travels through user. A nonzero return asks the decoder to stop.
  auto progress = [](int done, int total, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->calls = done;
    s->total = total;
    return done == s->cancelAt ? 1 : 0;
  };
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &dib, 0, 0, progress, &seen));
  // Each plane's rows count separately: 12 rows in 3 planes.
  EXPECT_EQ(seen.calls, 36);
  EXPECT_EQ(seen.total, 36);
  seen.cancelAt = 5;
  // A cancelled decode reports failure, just like damaged input.
  EXPECT_FALSE(PsdDecodeLayer(bytes.data(), bytes.size(), &dib, 0, 0, 0, false, progress, &seen));
}

}  // namespace
}  // namespace VRN
