// The voices' reading dictionary (demo/readings.tsv): its words are read as it
// says before the reader (mecab) reads the rest, a reading written beside the
// line wins over it, and a malformed entry stops the build with its line number.
// The voice script's review mode lists the lines the dictionary changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kScript =
    std::filesystem::path(__FILE__).parent_path() / "../../../tools/voices/make_voices.py";

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct ScriptRun {
  int status;
  std::string output;  // stdout and stderr
  std::string changes;  // the list file, comment line left out
};

ScriptRun ListChanges(const std::string& dictionary, const std::string& manifest) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("readings_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "readings.tsv", std::ios::binary) << dictionary;
  std::ofstream(dir / "voices.tsv", std::ios::binary) << manifest;
  std::filesystem::remove(dir / "changes.tsv");
  const std::string command = "python3 '" + kScript.string() + "' --readings '" + (dir / "readings.tsv").string() +
                              "' --reading-changes '" + (dir / "changes.tsv").string() + "' '" +
                              (dir / "voices.tsv").string() + "' 2>&1";
  ScriptRun run{};
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  run.status = pipe ? pclose(pipe) : -1;
  std::ifstream in(dir / "changes.tsv", std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("#")) run.changes += line + "\n";
  std::filesystem::remove_all(dir);
  return run;
}

// One manifest row of hers: voice, scene, number, where, reading, text.
std::string Row(const std::string& reading, const std::string& text, int line = 1) {
  return "QUILBE\tPRO02\t00" + std::to_string(line) + "\tpro02.story:" + std::to_string(line) + "\t" + reading + "\t" +
         text + "\n";
}

struct ReadingCase {
  const char* name;
  std::string dictionary;
  std::string manifest;
  std::string changes;  // the list's rows: where, text, the reader's reading, the new one
};

class Readings : public testing::TestWithParam<ReadingCase> {};

TEST_P(Readings, DictionaryBeforeTheReader) {
  const ScriptRun run = ListChanges(GetParam().dictionary, GetParam().manifest);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Voices, Readings,
    testing::Values(
        // The reader says いちにん; the dictionary's word wins.
        ReadingCase{"WordWinsOverTheReader", U8(u8"# counters\n一人\tひとり\n"), Row("", U8(u8"一人で来た")),
                    U8(u8"pro02.story:1\t一人で来た\tイチニンデキタ\tヒトリデキタ\n")},
        // A reading written beside the line is said as written: the dictionary does not touch it.
        ReadingCase{"WrittenReadingWinsOverTheWord", U8(u8"一人\tひとり\n"), Row(U8(u8"いちにんできた"), U8(u8"一人で来た")),
                    ""},
        // Inside a longer word the reader keeps it: 灯 is not the 灯 of 灯台守, 十日 not that of 三十日.
        ReadingCase{"OnlyWordsStandingAlone", U8(u8"灯\tひ\n十日\tとおか\n"),
                    Row("", U8(u8"灯台守の灯")) + Row("", U8(u8"三十日の朝"), 2),
                    U8(u8"pro02.story:1\t灯台守の灯\tトウダイモリノアカリ\tトウダイモリノヒ\n")},
        ReadingCase{"LongestWordFirst", U8(u8"灯\tひ\n灯室\tとうしつ\n"), Row("", U8(u8"灯室の窓")),
                    U8(u8"pro02.story:1\t灯室の窓\tアカリシツノマド\tトウシツノマド\n")}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
  const char* name;
  std::string dictionary;
  std::string says;
};

class MalformedDictionary : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDictionary, StopsWithItsLine) {
  const ScriptRun run = ListChanges(GetParam().dictionary, Row("", U8(u8"一人で来た")));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Traceback"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Voices, MalformedDictionary,
    testing::Values(MalformedCase{"NoTab", U8(u8"# words\n\n一人 ひとり\n"), "readings.tsv:3: a reading is written"},
                    MalformedCase{"ReadingNotKana", U8(u8"一人\tひとり\n二人\t二人\n"), "readings.tsv:2: a reading"},
                    MalformedCase{"ThreeFields", U8(u8"一人\tひとり\tx\n"), "readings.tsv:1: a reading"},
                    MalformedCase{"WordTwice", U8(u8"一人\tひとり\n一人\tいちにん\n"), "readings.tsv:2: '"},
                    MalformedCase{"NotUtf8", "\xFF\xFE\tx\n", "readings.tsv"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
