// The music, effects and test voice lie as loose WMA version 2 files where the
// sound commands look for them, and the music runs 20 to 60 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "demo_data.h"
#include "picture_checks.h"

namespace demo_test {
namespace {

using Guid = std::array<std::uint8_t, 16>;
// The GUIDs are written in the byte order in which they lie in the file, so they can be compared
// with its bytes directly.
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamProperties = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr std::uint16_t kWmaVersion2 = 0x0161;

// Reads a little-endian number from its highest byte down: the bytes 61 01 give 0x0161. Positions
// past the end count as 0, so a truncated file gives small values instead of a read out of bounds.
std::uint64_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (at + i < b.size() ? b[at + i] : 0);
  return v;
}

// Returns b.size() when the GUID is absent, which callers test for. It takes the first match
// anywhere in the bytes and does not walk the ASF objects.
std::size_t FindGuid(const std::vector<std::uint8_t>& b, const Guid& g) {
  return std::search(b.begin(), b.end(), g.begin(), g.end()) - b.begin();
}

struct Wma {
  bool asf = false;
  unsigned formatTag = 0, channels = 0, sampleRate = 0;
  double seconds = 0;
};

// The few fields of the ASF header that tell the codec and the length.
Wma ReadWma(const std::string& path) {
  const std::vector<std::uint8_t> b = ReadWholeFile(path);
  Wma w;
  // The size is tested first because std::equal reads 16 bytes from b without knowing where it
  // ends.
  w.asf = b.size() > 16 && std::equal(kHeaderObject.begin(), kHeaderObject.end(), b.begin());
  const std::size_t stream = FindGuid(b, kStreamProperties);
  if (stream < b.size()) {
    // The sum is 24 + 32 + 8 + 4 + 4 + 2 + 4 = 78. The wave format starts there with the tag, the
    // channel count and the sample rate.
    const std::size_t format = stream + 78;  // past the object header, two GUIDs, offset, lengths, flags, reserved
    w.formatTag = static_cast<unsigned>(Little(b, format, 2));
    w.channels = static_cast<unsigned>(Little(b, format + 2, 2));
    w.sampleRate = static_cast<unsigned>(Little(b, format + 4, 4));
  }
  const std::size_t file = FindGuid(b, kFileProperties);
  // The play duration counts units of 100 ns and includes the preroll, which is in milliseconds:
  // 331000000 and 3100 give 33.1 - 3.1 = 30 seconds. Without this object the length stays 0 and
  // fails the lower bounds below.
  if (file < b.size()) w.seconds = Little(b, file + 64, 8) / 1e7 - Little(b, file + 80, 8) / 1e3;
  return w;
}

::testing::AssertionResult IsWmaVersion2(const std::string& path, const Wma& w) {
  if (!w.asf) return ::testing::AssertionFailure() << path << " is missing or not an ASF file";
  if (w.formatTag != kWmaVersion2) return ::testing::AssertionFailure() << path << " has format tag " << w.formatTag;
  if (w.channels == 0 || w.sampleRate == 0) return ::testing::AssertionFailure() << path << " has no audio format";
  return ::testing::AssertionSuccess();
}

TEST(DemoSounds, MusicTracksAreLoopsOf20To60Seconds) {
  for (int track = 1; track <= 22; ++track) {
    const std::string path = DataDirectory() + "/BGM/M" + TwoDigits(track) + ".WMA";
    const Wma w = ReadWma(path);
    EXPECT_TRUE(IsWmaVersion2(path, w));
    EXPECT_GE(w.seconds, 20.0) << path;
    EXPECT_LE(w.seconds, 60.0) << path;
  }
}

TEST(DemoSounds, EffectsAndTheTestVoice) {
  std::vector<std::string> paths;
  for (int effect = 1; effect <= 12; ++effect) paths.push_back(DataDirectory() + "/SE/SE" + TwoDigits(effect) + ".WMA");
  paths.push_back(DataDirectory() + "/VOICE/PORVIN/A-01A/001.WMA");
  for (const std::string& path : paths) {
    const Wma w = ReadWma(path);
    EXPECT_TRUE(IsWmaVersion2(path, w));
    EXPECT_GT(w.seconds, 0.1) << path;
  }
}

}  // namespace
}  // namespace demo_test
