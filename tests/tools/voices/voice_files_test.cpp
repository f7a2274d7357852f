// Every voice file the story asks for (storyc's voices.tsv) lies where the
// sound command looks for it and decodes through the program's own WMA reader:
// a missing one would stop the story with a file error box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/devices/wmaudsdk/decoder.h"

namespace {

struct Row {
  std::string voice, scene, number, where;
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
    rows.push_back(row);
  }
  return rows;
}

// Decoded to its end without a failure, with some sound in it.
testing::AssertionResult Decodes(const std::filesystem::path& path) {
  devices::wmaudsdk::Decoder decoder;
  if (decoder.Open(path.string()) != devices::wmaudsdk::Decoder::Opening::Opened)
    return testing::AssertionFailure() << path << " does not open as WMA";
  std::vector<std::int16_t> block;
  std::size_t samples = 0;
  for (;;) {
    switch (decoder.Next(block)) {
      case devices::wmaudsdk::Decoder::Step::Block: samples += block.size(); continue;
      case devices::wmaudsdk::Decoder::Step::Failed: return testing::AssertionFailure() << path << " fails to decode";
      case devices::wmaudsdk::Decoder::Step::End:
        if (samples == 0) return testing::AssertionFailure() << path << " holds no samples";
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
    EXPECT_TRUE(Decodes(path)) << "for " << row.where;
  }
  EXPECT_EQ(voices, (std::set<std::string>{"NESSEL", "PORVIN", "QUILBE", "TAVA"}));
}

}  // namespace
