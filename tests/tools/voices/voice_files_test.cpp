// Every voice file the story asks for (storyc's voices.tsv) lies where the
// sound command looks for it and decodes through the program's own WMA reader:
// a missing one would stop the story with a file error box. A file is silent
// only where its line has nothing to say but pauses and a caught breath.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/devices/wmaudsdk/decoder.h"

namespace {

struct Row {
  std::string voice, scene, number, where, reading, text;  // reading and text are UTF-8
};

std::vector<Row> ReadManifest() {
  std::ifstream in(ORVANE_VOICE_MANIFEST);
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Row row;
    std::getline(fields, row.voice, '\t');
    std::getline(fields, row.scene, '\t');
    std::getline(fields, row.number, '\t');
    std::getline(fields, row.where, '\t');
    std::getline(fields, row.reading, '\t');
    std::getline(fields, row.text, '\t');
    rows.push_back(row);
  }
  return rows;
}

// Below this peak a decoded clip is taken for silence (about -54 dBFS).
constexpr int kSilentPeak = 64;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The line without what a voice does not say aloud: ellipses, dashes, stops,
// marks and the small tsu of a caught breath.
std::string Sayable(const Row& row) {
  std::string words = row.reading.empty() ? row.text : row.reading;
  for (const char8_t* pause : {u8"…", u8"―", u8"ー", u8"、", u8"。", u8"！", u8"？", u8"っ", u8"ッ", u8"　"})
    for (std::size_t at; (at = words.find(Utf8(pause))) != std::string::npos;) words.erase(at, Utf8(pause).size());
  return words;
}

// Decoded to its end without a failure, with some sound in it, audible where the line has words.
testing::AssertionResult Decodes(const std::filesystem::path& path, const Row& row) {
  devices::wmaudsdk::Decoder decoder;
  if (decoder.Open(path.string()) != devices::wmaudsdk::Decoder::Opening::Opened)
    return testing::AssertionFailure() << path << " does not open as WMA";
  std::vector<std::int16_t> block;
  std::size_t samples = 0;
  int peak = 0;
  for (;;) {
    switch (decoder.Next(block)) {
      case devices::wmaudsdk::Decoder::Step::Block:
        samples += block.size();
        for (std::int16_t sample : block) peak = std::max(peak, std::abs(int{sample}));
        continue;
      case devices::wmaudsdk::Decoder::Step::Failed: return testing::AssertionFailure() << path << " fails to decode";
      case devices::wmaudsdk::Decoder::Step::End:
        if (samples == 0) return testing::AssertionFailure() << path << " holds no samples";
        if (peak < kSilentPeak && !Sayable(row).empty())
          return testing::AssertionFailure() << path << " is silent, but its line says " << row.text;
        if (peak < kSilentPeak && row.text.empty())
          return testing::AssertionFailure() << path << " is silent: paths through the scene give it different lines";
        return testing::AssertionSuccess();
    }
  }
}

TEST(DemoVoices, EveryFileTheStoryAsksForExistsAndDecodes) {
  const std::vector<Row> rows = ReadManifest();
  ASSERT_FALSE(rows.empty()) << ORVANE_VOICE_MANIFEST << " lists no voiced line";
  std::set<std::string> voices;
  for (const Row& row : rows) {
    voices.insert(row.voice);
    const std::filesystem::path path =
        std::filesystem::path(ORVANE_DEMO_DIR) / "VOICE" / row.voice / row.scene / (row.number + ".WMA");
    if (!std::filesystem::is_regular_file(path)) {
      ADD_FAILURE() << path << " is missing, for " << row.where;
      continue;
    }
    EXPECT_TRUE(Decodes(path, row)) << "for " << row.where;
  }
  EXPECT_EQ(voices, (std::set<std::string>{"NESSEL", "PORVIN", "QUILBE", "TAVA"}));
}

}  // namespace
