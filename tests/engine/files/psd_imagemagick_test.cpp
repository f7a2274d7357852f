// Documents written by another program (ImageMagick) decode to the layer
// records and pixels that program reads back from them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/psd.h"

namespace VRN {
namespace {

using Bytes = std::vector<BYTE>;

// Returns what the command printed on standard output, read in blocks until fread gives 0. A pipe
// that can't be opened gives an empty string, and the exit status is dropped, so a failed command
// shows only as missing text.
std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// A path that can't be opened gives an empty vector rather than an error, so callers have to check
// the size before indexing.
Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

struct Frame {
  std::string label;
  int width, height, x, y;
};

// Each test gets its own directory and freshly made document. SetUp stores the file in bytes and
// identify's view of it in frames; the parameter is the value handed to -compress.
class ImageMagickDocuments : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/orvane-psd-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(std::system("convert -version > /dev/null"), 0) << "ImageMagick's convert is needed";
    // The commands are joined by && so that the first failure reaches the status checked below.
    // base.png is passed twice: first as the merged image, then as the bottom layer "ground". The
    // "edge" layer ends exactly at the canvas corner, 33 + 7 = 40 and 25 + 5 = 30.
    const std::string make =
        "cd " + dir +
        " && convert -size 40x30 gradient:red-blue base.png"
        " && convert -size 20x16 xc:none -fill 'rgba(0,200,50,0.6)' -draw 'circle 10,8 10,1' sprite.png"
        " && convert -size 12x9 plasma:fractal -seed 3 solid.png"
        " && convert -size 7x5 gradient:yellow-cyan flat.png"
        " && convert -endian MSB base.png \\( base.png -set label ground \\)"
        " \\( sprite.png -set label sprite -repage +10+7 \\) \\( solid.png -set label solid -repage +25+3 \\)"
        " \\( flat.png -set label edge -repage +33+25 \\) -depth 8 -compress " +
        std::string(GetParam()) + " out.psd 2> /dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    bytes = ReadFile(dir + "/out.psd");
    ASSERT_GT(bytes.size(), 26u);
    std::istringstream lines(OutputOf("identify -format '%[label]|%w|%h|%X|%Y\\n' " + dir + "/out.psd 2> /dev/null"));
    for (std::string line; std::getline(lines, line);) {
      Frame f;
      char label[256] = {};
      // %[^|] needs at least one character, so an empty label stops this scan before the numbers.
      // Such a line starts with '|' and is read again below. The limit of 255 leaves room for the
      // terminator.
      std::sscanf(line.c_str(), "%255[^|]|%d|%d|%d|%d", label, &f.width, &f.height, &f.x, &f.y);
      if (line[0] == '|') std::sscanf(line.c_str(), "|%d|%d|%d|%d", &f.width, &f.height, &f.x, &f.y);
      f.label = line[0] == '|' ? "" : label;
      frames.push_back(f);
    }
  }
  // googletest calls this even when SetUp failed part way, so the directory goes in that case too.
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

  // The frame's pixels as ImageMagick reads them, four bytes each.
  Bytes PixelsOf(int frame) {
    // Frame 0 is the merged image, so layer i is frame i + 1. The quotes around the path keep the
    // shell from treating the brackets as a pattern.
    const std::string raw = dir + "/frame.rgba";
    std::system(("convert '" + dir + "/out.psd[" + std::to_string(frame) + "]' -depth 8 rgba:" + raw + " 2> /dev/null").c_str());
    return ReadFile(raw);
  }

  std::string dir;
  Bytes bytes;
  std::vector<Frame> frames;  // the merged image first, then the layers bottom up
};

TEST_P(ImageMagickDocuments, LayerRecordsMatch) {
  PsdImageInfo info;
  ASSERT_TRUE(PsdGetImageInfo(bytes.data(), bytes.size(), &info));
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(info.width, 40u);
  EXPECT_EQ(info.height, 30u);
  ASSERT_EQ(info.layerCount, frames.size() - 1);
  for (int i = 0; i < info.layerCount; ++i) {
    PsdLayerInfo layer;
    ASSERT_TRUE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, i));
    // Skips the merged image at the front of frames.
    const Frame& f = frames[i + 1];
    EXPECT_EQ(layer.name, f.label);
    EXPECT_EQ(layer.width, f.width) << f.label;
    EXPECT_EQ(layer.height, f.height) << f.label;
    EXPECT_EQ(layer.left, f.x) << f.label;
    EXPECT_EQ(layer.top, f.y) << f.label;
    EXPECT_EQ(PsdFindLayer(bytes.data(), bytes.size(), f.label.c_str()), i);
  }
}

TEST_P(ImageMagickDocuments, PixelsMatch) {
  PsdImageInfo info;
  ASSERT_TRUE(PsdGetImageInfo(bytes.data(), bytes.size(), &info));
  CDIBitmap merged;
  ASSERT_TRUE(merged.Create(40, 30, 24));
  ASSERT_TRUE(PsdDecodeImage(bytes.data(), bytes.size(), &merged, 0, 0));
  const Bytes expectedMerged = PixelsOf(0);
  ASSERT_EQ(expectedMerged.size(), 40u * 30u * 4u);
  // The bitmap keeps blue, green, red while the raw file keeps red, green, blue, hence 2 - c on
  // one side and c on the other.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(merged.GetPixelAddress(x, y)[2 - c], expectedMerged[(y * 40 + x) * 4 + c]) << x << "," << y;

  for (int i = 0; i < info.layerCount; ++i) {
    PsdLayerInfo layer;
    ASSERT_TRUE(PsdGetLayerInfo(bytes.data(), bytes.size(), &layer, i));
    CDIBitmap colour, alpha;
    ASSERT_TRUE(colour.Create(layer.width, layer.height, 24));
    ASSERT_TRUE(PsdDecodeLayer(bytes.data(), bytes.size(), &colour, i, 0, 0, false)) << layer.name;
    // Channel -1 is the layer's transparency. Without one, alpha stays uncreated and the
    // comparison below uses 255 instead.
    if (layer.hasTransparency) {
      ASSERT_TRUE(alpha.Create(layer.width, layer.height, 8));
      ASSERT_TRUE(PsdDecodeChannel(bytes.data(), bytes.size(), &alpha, i, -1, 0, 0, false));
    }
    const Bytes expected = PixelsOf(i + 1);
    ASSERT_EQ(expected.size(), std::size_t(layer.width) * layer.height * 4) << layer.name;
    for (int y = 0; y < layer.height; ++y)
      for (int x = 0; x < layer.width; ++x) {
        // Four bytes per pixel: in the 20 wide sprite, (3, 2) starts at (2 * 20 + 3) * 4 = 172.
        const BYTE* want = &expected[(std::size_t(y) * layer.width + x) * 4];
        const int a = layer.hasTransparency ? *alpha.GetPixelAddress(x, y) : 255;
        ASSERT_EQ(a, want[3]) << layer.name << " " << x << "," << y;
        if (a == 0) continue;  // colour under full transparency is not kept by every reader
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(colour.GetPixelAddress(x, y)[2 - c], want[c]) << layer.name << " " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Compressions, ImageMagickDocuments, testing::Values("RLE", "None"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace VRN
