// Files and mappings with the Abort/Retry/Ignore report.
#include "engine/files/file_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/files/failure_report.h"
#include "engine/window/error_report.h"
#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

namespace VRN {
namespace {

using backend::headless::Instance;

constexpr DWORD kRead = GENERIC_READ;
constexpr DWORD kShare = FILE_SHARE_READ;

class FileTest : public ::testing::Test {
 protected:
  // Taking the boxes also empties the record, so those left by an earlier test are not counted in
  // this one.
  void SetUp() override { Instance().TakeShownMessageBoxes(); }
  // Drops answers that a test scripted but did not use; they would otherwise answer the boxes of
  // the next test.
  void TearDown() override { Instance().ScriptMessageBoxAnswers({}); }

  test::TempDirectory dir_;
};

TEST_F(FileTest, MissingFileIsReportedWithTheSystemTextAndTheQuotedPath) {
  const std::string path = dir_.Host("MISSING.PSD");
  // One answer is used up by each box: Retry opens again and fails again, which brings the second
  // box, and Ignore ends the loop.
  Instance().ScriptMessageBoxAnswers({IDRETRY, IDIGNORE});
  CFileMap map;
  EXPECT_EQ(map.Open(path.c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), nullptr);
  const auto boxes = Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "Retry tries again; Ignore gives up";
  EXPECT_EQ(boxes[0].text, "The system cannot find the file specified.\r\n\n\"" + path + "\"");
  // The second button of an Abort/Retry/Ignore box is Retry, so Enter tries again and does not end
  // the program.
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2));
  EXPECT_EQ(boxes[0].owner, nullptr) << "no window of the process is visible";
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "the report keeps the last error";
}

// Files know the report only through what start-up installed: without one a
// failure gives up at once, and the report that comes back is used again.
TEST_F(FileTest, WithoutAnInstalledReportAFailureGivesUpSilently) {
  const std::string path = dir_.Host("MISSING.PSD");
  // The report is set for the whole process and not for one file object, so it has to be installed
  // again below or the later tests would see no boxes.
  SetFailureReport(nullptr);
  CFile file;
  EXPECT_EQ(file.Open(path.c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Instance().TakeShownMessageBoxes().empty());

  InstallFailureReport();
  Instance().ScriptMessageBoxAnswers({IDIGNORE});
  EXPECT_EQ(file.Open(path.c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Instance().TakeShownMessageBoxes().size(), 1u);
}

TEST_F(FileTest, IgnoreSilencesTheObjectUntilItIsOpenedOrClosedAgain) {
  const std::string path = dir_.Host("SHORT.TXT");
  dir_.Write("SHORT.TXT", "ab");
  CFile file(path.c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  char buffer[8];
  // The file has two bytes and the buffer eight: a short read returns what there is, and the next
  // one returns 0 without a report.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u) << "end of file";
  EXPECT_TRUE(Instance().TakeShownMessageBoxes().empty()) << "an end of file is no failure";

  // A write to a read-only handle fails: reported once, then silent after Ignore.
  Instance().ScriptMessageBoxAnswers({IDIGNORE});
  // Only one answer is scripted for two failing writes. The first uses it up, and the second must
  // stay silent because Ignore was chosen for this object.
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(Instance().TakeShownMessageBoxes().size(), 1u);

  file.Close();
  EXPECT_EQ(file.Open(dir_.Host("NONE").c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(Instance().TakeShownMessageBoxes().size(), 1u) << "Close re-armed the report";
}

// Windows refuses to create a mapping for a file of length zero, so opening the file succeeds and
// the mapping step is what gets reported.
TEST_F(FileTest, EmptyFileCannotBeMappedAndIsReported) {
  dir_.Write("EMPTY.PSD", "");
  CFileMap map;
  EXPECT_EQ(map.Open(dir_.Host("EMPTY.PSD").c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), nullptr);
  const auto boxes = Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // rfind with position 0 tests for a prefix, so the path that follows the system text does not
  // matter.
  EXPECT_EQ(boxes[0].text.rfind("The volume for a file has been externally altered", 0), 0u) << boxes[0].text;
}

TEST_F(FileTest, MappingShowsTheFileInPlaceAndARangeStartsAtItsByte) {
  std::string content(3 * 65536, '\0');
  // The factor is odd, so a shift by 1 to 255 bytes changes every byte. A range that ignored the
  // 10 extra bytes of the offset below would therefore not compare equal.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  dir_.Write("BIG.BIN", content);
  const std::string path = dir_.Host("BIG.BIN");
  CFileMap map;
  const auto* whole = static_cast<const char*>(map.Open(path.c_str(), kRead, kShare, OPEN_EXISTING, 0));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(map.GetDataSize(), content.size());
  EXPECT_EQ(std::string(whole, content.size()), content);

  // A view can begin only at a multiple of the 64 KiB granule. The mapping has to start at 65536
  // and the returned pointer lie 10 bytes inside it.
  const DWORD offset = 65536 + 10;
  // OpenRange reuses an object that is already open and replaces its mapping, so the pointer in
  // whole is not used from here on.
  const auto* range =
      static_cast<const char*>(map.OpenRange(100, offset, 0, path.c_str(), kRead, kShare, OPEN_EXISTING, 0));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(std::string(range, 100), content.substr(offset, 100));
  EXPECT_EQ(map.GetDataSize(), 100u);

  // A range near the end of a file that does not fill its last granule.
  const auto* tail = static_cast<const char*>(
      map.OpenRange(5, static_cast<DWORD>(content.size() - 5), 0, path.c_str(), kRead, kShare, OPEN_EXISTING, 0));
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(std::string(tail, 5), content.substr(content.size() - 5));
  // The whole file is far smaller than one granule, so the view starts at byte 0 and the pointer
  // is moved on by 4, to "456".
  dir_.Write("SMALL.BIN", "0123456789");
  const auto* inside = static_cast<const char*>(
      map.OpenRange(3, 4, 0, dir_.Host("SMALL.BIN").c_str(), kRead, kShare, OPEN_EXISTING, 0));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(std::string(inside, 3), "456");
  map.Close();
  EXPECT_EQ(map.GetData(), nullptr);
  EXPECT_EQ(map.GetDataSize(), 0u);
}

// Every byte GetDataSize counts lies in the view and is the file's own.
TEST_F(FileTest, ARangeCountsOnlyTheBytesItMapped) {
  // Three full granules and 100 bytes more, so the last granule is only partly filled.
  const std::size_t fileSize = 3 * 65536 + 100;
  std::string content(fileSize, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 13 + 1);
  dir_.Write("RANGES.BIN", content);
  const std::string path = dir_.Host("RANGES.BIN");
  const struct {
    const char* name;
    // A size of 0 asks for everything from the offset to the end. A size that reaches too far is
    // cut: 100 bytes asked for 30 before the end give 30. The last case runs from 65000 to 135000
    // and so touches three granules.
    DWORD size, offset;
    std::size_t expected;
  } cases[] = {
      {"to the end from inside a granule", 0, 65536 + 10, fileSize - 65536 - 10},
      {"to the end from inside the last granule", 0, 3 * 65536 + 40, 60},
      {"to the end from a granule boundary", 0, 65536, fileSize - 65536},
      {"past the end of the file", 100, static_cast<DWORD>(fileSize - 30), 30},
      {"across granules", 70000, 65000, 70000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFileMap map;
    const auto* data =
        static_cast<const char*>(map.OpenRange(c.size, c.offset, 0, path.c_str(), kRead, kShare, OPEN_EXISTING, 0));
    ASSERT_NE(data, nullptr);
    // Must be an ASSERT and come before the comparison, which reads c.expected bytes and would run
    // past the view if fewer were mapped.
    ASSERT_EQ(map.GetDataSize(), c.expected);
    EXPECT_TRUE(std::equal(data, data + c.expected, content.begin() + c.offset));
  }
  EXPECT_TRUE(Instance().TakeShownMessageBoxes().empty());
}

TEST_F(FileTest, WrittenFileReadsBack) {
  const std::string path = dir_.Host("SAVE01.DAT");
  {
    // The inner block ends the writer before the file is opened again. The second open shares
    // reading only, which Windows refuses while a handle with write access is still open.
    CFile file(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(file.Write("slot", 4), 4u);
  }
  CFile file(path.c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  // Zeroed because Read adds no terminator: the four bytes read are followed by zeros, and
  // EXPECT_STREQ relies on them.
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "slot");
}

TEST_F(FileTest, AbortWithoutDebuggerEndsTheProcessWithExitCodeOne) {
  // The statement runs in a child process, so the exit does not end the test program and the
  // scripted answer stays out of the parent. The empty pattern accepts any error output.
  EXPECT_EXIT(
      {
        Instance().ScriptMessageBoxAnswers({IDABORT});
        CFile file(dir_.Host("NONE").c_str(), kRead, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace VRN
