// Save files: names, exact images, short and long files, files from elsewhere,
// and the replacing write that keeps the old slot whenever a write fails.
#include "game/runtime/save_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/failure_report.h"
#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/system_data_write.h"
#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Byte i is the low eight bits of (i * 31 + seed) ^ (i >> 8). The multiplication alone repeats
// every 256 bytes, so the shift mixes in the number of the 256-byte row: with seed 7, byte 0 is 7
// but byte 256 is 6. Data moved by a whole row therefore still compares unequal.
Bytes Pattern(std::size_t size, unsigned seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 31 + seed) ^ (i >> 8));
  return bytes;
}

// A file that cannot be opened gives an empty vector, not an error, so a missing file shows up in
// the caller's comparison or size check.
Bytes ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SaveFilesTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the guard exists before the working directory
  // changes; the change matters because the save names are relative. Taking the boxes here drops
  // any left in the shared headless instance, so a test counts only its own.
  SaveFilesTest() {
    std::filesystem::current_path(directory_.Host());
    backend::headless::Instance().TakeShownMessageBoxes();
  }
  // Answers a test scripted but did not use up would otherwise be given to the next test's message
  // boxes.
  ~SaveFilesTest() override { backend::headless::Instance().ScriptMessageBoxAnswers({}); }

  // A block filled with a pattern, so that every byte's place is checked.
  static std::unique_ptr<StoryState> PatternStory(unsigned seed) {
    auto block = std::make_unique<StoryState>();
    const Bytes bytes = Pattern(sizeof(StoryState), seed);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    return block;
  }
  // Reads kGameBlockSize bytes whatever the pointer leads to, so pass only a whole StoryState or
  // SystemData, never a smaller object.
  static Bytes BytesOf(const void* block) {
    const auto* first = static_cast<const unsigned char*>(block);
    return Bytes(first, first + kGameBlockSize);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.Host()))
      names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDirectory directory_;
  test::CurrentDirectoryGuard currentDirectory_;
};

// Slots count from 0 while file 00 belongs to the system data, so slot n lies in the file numbered
// n + 1: slot 0 in SAVE01.DAT, slot 9 in SAVE10.DAT.
TEST_F(SaveFilesTest, NamesRunFromSave00ForTheSystemDataToSave10ForTheLastSlot) {
  const std::vector<std::string> names = SaveFileNames();
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0], "SAVE00.DAT");
  EXPECT_EQ(names[1], "SAVE01.DAT");
  EXPECT_EQ(names[10], "SAVE10.DAT");
  EXPECT_EQ(SlotFileName(0), "SAVE01.DAT");
  EXPECT_EQ(SlotFileName(9), "SAVE10.DAT");
}

TEST_F(SaveFilesTest, ASlotIsTheExactImageOfTheBlockAndReadsBackWhole) {
  const auto saved = PatternStory(7);
  // A write answers with the number of bytes written, the whole block on success and 0 on failure;
  // a read answers 1 or 0.
  EXPECT_EQ(WriteSlot(*saved, 9), kGameBlockSize);
  EXPECT_EQ(Files(), std::vector<std::string>{"SAVE10.DAT"}) << "slot 9 is SAVE10.DAT, no temporary file stays";
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE10.DAT")), BytesOf(saved.get()));

  auto loaded = std::make_unique<StoryState>();
  EXPECT_EQ(ReadSlot(*loaded, 9), 1);
  EXPECT_EQ(BytesOf(loaded.get()), BytesOf(saved.get()));
}

TEST_F(SaveFilesTest, TheSystemDataGoesToSave00WhichIsNeverASlot) {
  auto system = std::make_unique<SystemData>();
  // -3000 is 0xFFFFF448, so its low byte 0x48 comes first and 0xF4 second. Mark 168 lies at 0x88 +
  // 672 = 0x328 and begins with 0xEF, the low byte of 0xDEADBEEF. These offsets are the file
  // format: moving a field in SystemData breaks existing files.
  system->volumes[1] = -3000;
  system->readMarks[168] = 0xDEADBEEF;
  EXPECT_EQ(WriteSystemData(*system), kGameBlockSize);
  const Bytes file = ReadHostFile(directory_.Host("SAVE00.DAT"));
  ASSERT_EQ(file.size(), kGameBlockSize);
  EXPECT_EQ(file[0x0C], 0x48) << "-3000 little-endian at 0x0C";
  EXPECT_EQ(file[0x0D], 0xF4);
  EXPECT_EQ(file[0x88 + 168 * 4], 0xEF);

  auto story = std::make_unique<StoryState>();
  // Slot -1 is the important one: by the rule of slot plus one it would name SAVE00.DAT and put a
  // story block over the system data. The other two lie above the last slot. Each must be refused
  // for writing and for reading alike.
  for (int slot : {-1, kQuickSlot + 1, 1000}) {
    EXPECT_EQ(WriteSlot(*story, slot), 0u) << slot;
    EXPECT_EQ(ReadSlot(*story, slot), 0) << slot;
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"SAVE00.DAT"});
}

struct LengthCase {
  const char* name;
  long length;  // -1: no file; -2: a directory of that name
  int result;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class SaveFileLengthTest : public SaveFilesTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SaveFileLengthTest, ShortFilesArePaddedLongOnesCutAndNothingLeavesTheBlockAlone) {
  const LengthCase& c = GetParam();
  const Bytes content = Pattern(c.length > 0 ? static_cast<std::size_t>(c.length) : 0, 3);
  if (c.length == -2) directory_.MakeDirectory("SAVE01.DAT");
  if (c.length >= 0) directory_.Write("SAVE01.DAT", content);

  // Both blocks start from seed 99 while the file holds seed 3, so a failed read that touched the
  // block, or a short read that left old bytes behind the file's end, shows as a difference.
  const auto before = PatternStory(99);
  auto block = PatternStory(99);
  ASSERT_EQ(ReadSlot(*block, 0), c.result);
  if (c.result == 0) {
    EXPECT_EQ(BytesOf(block.get()), BytesOf(before.get()));
    return;
  }
  Bytes expected = content;
  // One resize covers both directions: a 1-byte file grows by 65535 zeros, and one of 196613 bytes
  // keeps its first 65536.
  expected.resize(kGameBlockSize, 0);
  EXPECT_EQ(BytesOf(block.get()), expected);
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

// An empty file counts as no save, just like a missing one, while a single byte is already enough
// for a successful read. 65535 and 65536 stand on both sides of the point where padding ends.
INSTANTIATE_TEST_SUITE_P(Lengths, SaveFileLengthTest,
                         ::testing::Values(LengthCase{"Missing", -1, 0}, LengthCase{"Directory", -2, 0},
                                           LengthCase{"Empty", 0, 0}, LengthCase{"OneByte", 1, 1},
                                           LengthCase{"OneShort", 65535, 1}, LengthCase{"Exact", 65536, 1},
                                           LengthCase{"Longer", 65536 * 3 + 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFilesTest, AFileFromAnotherInstallationLoadsByItsLayout) {
  // Written byte by byte as the other copy left it: the scene label fills its field
  // without a terminator, flag word 302 is set.
  Bytes file(kGameBlockSize, 0);
  // The bytes 0x2A, 0x01 are 0x012A, or 298, in little-endian order. The label then fills 0x0004
  // to 0x0043, right up to the voice counters at 0x0044, and plane 31 begins at 0x0184 + 31 * 256
  // = 0x2084.
  file[0] = 0x2A;
  file[1] = 0x01;
  std::memset(&file[0x0004], 'A', 64);
  file[0x0044 + 4 * 3] = 5;
  std::memcpy(&file[0x0184 + 256 * 31], "BG01", 4);
  file[0x4204 + 4 * 2] = 1;
  // The extra 1 picks the second byte of the word, so 0x80 there reads as 0x8000. A loader that
  // swapped bytes or was off by one would give another value.
  file[0x4284 + 4 * 302 + 1] = 0x80;
  directory_.Write("SAVE04.DAT", file);

  auto block = std::make_unique<StoryState>();
  ASSERT_EQ(ReadSlot(*block, 3), 1);
  EXPECT_EQ(block->statement, 0x12Au);
  EXPECT_EQ(SavedText(block->sceneLabel), std::string(64, 'A')) << "bounded by its field";
  EXPECT_EQ(block->voiceCounters[3], 5u);
  EXPECT_EQ(SavedText(block->planes[31].file), "BG01");
  EXPECT_EQ(block->soundLoops[2], 1u);
  EXPECT_EQ(block->flags[302], 0x8000u);
}

TEST_F(SaveFilesTest, AFailedWriteKeepsTheOldSlotAndReachesTheReport) {
  const auto old = PatternStory(1);
  ASSERT_EQ(WriteSlot(*old, 0), kGameBlockSize);
  // The temporary file cannot be made: a directory holds its name. Retry repeats
  // the step and shows the box again; Ignore gives up.
  directory_.MakeDirectory("SAVE01.DAT.tmp");
  // The answers are used in order, one for each box. Retry leads to a second failed attempt and
  // Ignore ends the write with 0, hence exactly two boxes below.
  backend::headless::Instance().ScriptMessageBoxAnswers({IDRETRY, IDIGNORE});
  EXPECT_EQ(WriteSlot(*PatternStory(2), 0), 0u);

  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The quotes are part of the search: "SAVE01.DAT.tmp" in the message would not match, because
  // the closing quote must follow DAT directly.
  EXPECT_NE(boxes[0].text.find("\"SAVE01.DAT\""), std::string::npos)
      << "the slot, not its temporary file: " << boxes[0].text;
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2));
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE01.DAT")), BytesOf(old.get()));
}

TEST_F(SaveFilesTest, AFailedRenameIsReportedUnderTheSlotsNameAndLeavesNoTemporaryFile) {
  // A file cannot be renamed onto a directory, so here the temporary file can be written and only
  // the last step fails. The directory itself is the one entry that may remain afterwards.
  directory_.MakeDirectory("SAVE02.DAT");
  EXPECT_EQ(WriteSlot(*PatternStory(2), 1), 0u);
  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("\"SAVE02.DAT\""), std::string::npos) << boxes[0].text;
  EXPECT_EQ(Files(), std::vector<std::string>{"SAVE02.DAT"});
}

TEST_F(SaveFilesTest, AReadOnlySlotIsLeftAsItWasAndReportedUnderItsName) {
  const auto old = PatternStory(1);
  ASSERT_EQ(WriteSlot(*old, 4), kGameBlockSize);
  // Under POSIX a rename needs write permission on the directory, not on the file it replaces, so
  // mode 0444 alone would not stop the replacing write. The writer has to refuse such a slot
  // itself.
  ASSERT_EQ(chmod(directory_.Host("SAVE05.DAT").c_str(), 0444), 0);
  EXPECT_EQ(WriteSlot(*PatternStory(2), 4), 0u);
  const auto boxes = backend::headless::Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("\"SAVE05.DAT\""), std::string::npos) << boxes[0].text;
  EXPECT_EQ(ReadHostFile(directory_.Host("SAVE05.DAT")), BytesOf(old.get()));
  EXPECT_EQ(Files(), std::vector<std::string>{"SAVE05.DAT"});
}

// A FIFO named like a slot is no save. Its writer is there, so that a reader that
// opened it would read its bytes as a slot instead of waiting for ever.
TEST_F(SaveFilesTest, AFifoNamedLikeASlotIsNoSaveAndIsNotWaitedOn) {
  const std::string fifo = directory_.Host("SAVE04.DAT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&fifo] {
    const int end = open(fifo.c_str(), O_WRONLY);  // waits for a reader
    if (end >= 0) {
      (void)!write(end, "0123456789", 10);
      close(end);
    }
  });
  auto block = PatternStory(5);
  // Starts at 1 so that the 0 expected below must have been stored by ReadSlot.
  ULONGLONG written = 1;
  EXPECT_EQ(ReadSlot(*block, 3, &written), 0);
  EXPECT_EQ(written, 0u);
  // When ReadSlot leaves the FIFO alone, the writer is still blocked in open and join would hang.
  // O_NONBLOCK lets this end open at once. It is closed only after the join, since a write to a
  // FIFO without a reader raises SIGPIPE, which ends the process by default.
  const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // lets the writer go whatever happened
  writer.join();
  if (release >= 0) close(release);
  EXPECT_EQ(BytesOf(block.get()), BytesOf(PatternStory(5).get()));
}

TEST_F(SaveFilesTest, TheSlotTimeIsTheLastWriteAsAFileTimeAndZeroWithoutAFile) {
  auto block = std::make_unique<StoryState>();
  ULONGLONG written = 1;
  EXPECT_EQ(ReadSlot(*block, 2, &written), 0);
  EXPECT_EQ(written, 0u);
  directory_.Write("SAVE03.DAT", "x");
  // 2001-09-09 01:46:40 UTC: 10^9 seconds after 1970.
  const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, directory_.Host("SAVE03.DAT").c_str(), times, 0), 0);
  EXPECT_EQ(ReadSlot(*block, 2, &written), 1);
  // A file time counts steps of 100 nanoseconds from 1601, and 11,644,473,600 seconds lie between
  // 1601 and 1970. The sum is 12,644,473,600 seconds, or 126,444,736,000,000,000 steps.
  EXPECT_EQ(written, (1'000'000'000ULL + 11'644'473'600ULL) * 10'000'000ULL);
}

// The session's read marks survive an error box answered Abort: the program ends
// at once, but the changed system data is written first.
TEST(SystemDataAtAnAbruptEndDeathTest, AnErrorAnsweredAbortStillWritesTheChangedSystemData) {
  // In this style the child is a fresh process that runs the test anew, not a fork taken in the
  // middle of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDirectory directory;
  test::CurrentDirectoryGuard currentDirectory;
  // The dying child runs this test again from its start: it writes where the parent looks.
  const char* inherited = std::getenv("ORVANE_ABRUPT_END_DIR");
  const std::string where = inherited ? inherited : directory.Host();
  // Must be set before EXPECT_EXIT starts the child. The parent finds no variable and uses its own
  // directory; the child finds the parent's path here and leaves its own new directory unused, so
  // the file outlives it.
  test::EnvironmentGuard passed("ORVANE_ABRUPT_END_DIR", where);
  // The order inside matters: the mark is changed and the write at an abrupt end is arranged
  // before the failure is reported, because the Abort answer ends the process within that last
  // call, with exit code 1.
  EXPECT_EXIT(
      {
        std::filesystem::current_path(where);
        GetGameState().system.readMarks[3] = 0x10;
        WriteSystemDataOnAbruptEnd();
        backend::headless::Instance().ScriptMessageBoxAnswers({IDABORT});
        VRN::ReportFileFailure("a file failed");
      },
      ::testing::ExitedWithCode(1), "");
  const Bytes file = ReadHostFile(where + "/SAVE00.DAT");
  ASSERT_EQ(file.size(), kGameBlockSize);
  EXPECT_EQ(file[0x88 + 3 * 4], 0x10);
}

}  // namespace
