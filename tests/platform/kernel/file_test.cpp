// File handles: open dispositions and their errors, reads, writes, sizes,
// file pointers and attributes.
#include <windows.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// Closes the handle unless it is invalid.
class FileHandle {
 public:
  // Takes over the handle; the destructor closes it.
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  // A copy would close the same handle twice.
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  // CreateFileA reports failure with INVALID_HANDLE_VALUE and not with null.
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The result is built directly in the caller's variable, so the deleted copy constructor is no
// obstacle.
FileHandle Open(const std::string& name, DWORD access, DWORD disposition, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  return FileHandle(CreateFileA(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, attributes, nullptr));
}

// Reads through the standard library rather than the calls under test, so the check does not
// depend on them.
std::string Contents(const std::string& hostPath) {
  std::ostringstream text;
  // An empty file sets the fail bit of the stream, as no character is inserted, but str() still
  // returns the empty string.
  text << std::ifstream(hostPath, std::ios::binary).rdbuf();
  return text.str();
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

// One disposition, tried with or without a file in place, and what must come of it.
struct DispositionCase {
  DWORD disposition;
  bool exists;
  bool opens;
  DWORD lastError;
  const char* contentAfter;  // null: no file afterwards
};

TEST(CreateFileTest, DispositionsActAndReportAsTheSystemDoes) {
  // The two "always" dispositions succeed on an existing file and still report
  // ERROR_ALREADY_EXISTS; that is how a caller learns the file was there. CREATE_ALWAYS empties
  // it, OPEN_ALWAYS keeps its content.
  const DispositionCase cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const DispositionCase& c : cases) {
    test::TempDirectory dir;
    if (c.exists) dir.Write("save.dat", "old");
    // A planted value, so that the rows expecting ERROR_SUCCESS prove that the call sets the last
    // error itself.
    SetLastError(0xDEAD);
    // The name differs in case from the "save.dat" on disk. Declared after dir, the handle is
    // closed before the directory object is destroyed.
    const FileHandle file = Open(dir.Engine("SAVE.DAT"), kReadWrite, c.disposition);
    const std::string label = "disposition " + std::to_string(c.disposition) + (c.exists ? " on a file" : " on none");
    EXPECT_EQ(file.valid(), c.opens) << label;
    EXPECT_EQ(GetLastError(), c.lastError) << label;
    // An existing file keeps the name it has on disk (no second file in another case); a
    // new one takes the name as written.
    const std::string onDisk = dir.Host(c.exists ? "save.dat" : "SAVE.DAT");
    // Counting the entries catches a second file created under the other spelling.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Host()), {});
    EXPECT_EQ(entries, c.contentAfter ? 1 : 0) << label;
    if (c.contentAfter) {
      EXPECT_EQ(Contents(onDisk), c.contentAfter) << label;
    }
  }
}

TEST(CreateFileTest, RefusesDirectoriesAndMissingPaths) {
  test::TempDirectory dir;
  dir.MakeDirectory("Data");
  EXPECT_FALSE(Open(dir.Engine("DATA"), GENERIC_READ, OPEN_EXISTING).valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // CREATE_ALWAYS makes the file but not the directories leading to it.
  EXPECT_FALSE(Open(dir.Engine("Missing\\x.dat"), kReadWrite, CREATE_ALWAYS).valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // Zero is no disposition; the lowest, CREATE_NEW, is 1.
  EXPECT_FALSE(Open(dir.Engine("x.dat"), GENERIC_READ, 0).valid());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // The file does not exist either, yet the error names the parameter, so the access check has to
  // come before the lookup.
  EXPECT_FALSE(Open(dir.Engine("x.dat"), GENERIC_READ, TRUNCATE_EXISTING).valid());  // needs write access
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CreateFileTest, CreatesInADirectoryNamedInAnotherCase) {
  test::TempDirectory dir;
  dir.MakeDirectory("Save");
  const FileHandle file = Open(dir.Engine("SAVE\\Slot01.dat"), kReadWrite, CREATE_ALWAYS);
  ASSERT_TRUE(file.valid());
  // The existing directory keeps its own spelling, while the new file takes the one it was given.
  EXPECT_TRUE(std::filesystem::exists(dir.Host("Save/Slot01.dat")));
}

TEST(ReadWriteTest, WritesReadBackAndTheEndReadsNothing) {
  test::TempDirectory dir;
  const FileHandle file = Open(dir.Engine("data.bin"), kReadWrite, CREATE_ALWAYS);
  DWORD count = 0;
  ASSERT_TRUE(WriteFile(file.get(), "0123456789", 10, &count, nullptr));
  EXPECT_EQ(count, 10u);
  // The write left the pointer at 10; from 4 there are six bytes to read, fewer than the 16 asked
  // for.
  ASSERT_EQ(SetFilePointer(file.get(), 4, nullptr, FILE_BEGIN), 4u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(std::string(buffer, count), "456789");
  // An old error is planted to show that the read at the end clears it.
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // a read at the end is no failure
}

TEST(ReadWriteTest, AccessIsCheckedAndStaleHandlesFail) {
  test::TempDirectory dir;
  dir.Write("data.bin", "abc");
  const FileHandle reader = Open(dir.Engine("data.bin"), GENERIC_READ, OPEN_EXISTING);
  // Starts at 7 so that the 0 checked below must come from the failing call.
  DWORD count = 7;
  EXPECT_FALSE(WriteFile(reader.get(), "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(count, 0u);
  const FileHandle writer = Open(dir.Engine("data.bin"), GENERIC_WRITE, OPEN_EXISTING);
  char buffer[4];
  EXPECT_FALSE(ReadFile(writer.get(), buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // A bare handle instead of a FileHandle, whose destructor would close it a second time.
  HANDLE closed = CreateFileA(dir.Engine("data.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_TRUE(CloseHandle(closed));
  EXPECT_FALSE(ReadFile(closed, buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetFileSize(closed, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(FileSizeTest, AnswersTheHighWordAndClearsTheLastError) {
  test::TempDirectory dir;
  const FileHandle file = Open(dir.Engine("big.bin"), kReadWrite, CREATE_ALWAYS);
  // Extends the file from outside while the handle is open, so the size has to be asked for anew
  // and not remembered from the opening. The size is 2^32 + 5, which splits into high word 1 and
  // low word 5.
  ASSERT_EQ(truncate(dir.Host("big.bin").c_str(), (off_t{1} << 32) + 5), 0);  // sparse
  DWORD high = 0;
  // A low word of 0xFFFFFFFF can be a real size or a failure, and the last error tells them apart,
  // so success has to clear it.
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileSize(file.get(), &high), 5u);
  EXPECT_EQ(high, 1u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

// One move and its outcome; result is the low word of the new position and highAfter the high
// word.
struct SeekCase {
  LONG distance;
  // When false, a null pointer is passed and distance alone is the signed move.
  bool useHigh;
  LONG high;
  DWORD method;
  DWORD result;
  LONG highAfter;
  DWORD error;
};

TEST(SetFilePointerTest, MovesFromEachOriginAndRefusesBadTargets) {
  test::TempDirectory dir;
  dir.Write("ten.bin", "0123456789");
  const FileHandle file = Open(dir.Engine("ten.bin"), GENERIC_READ, OPEN_EXISTING);
  // The rows share one handle, so their order matters: 3, then 3 + 2 = 5, then 10 - 1 = 9. From 9
  // a move by -20 would give -11 and is refused. The sixth row moves by the 64-bit value -1 from
  // 2^32 to 4294967295, whose low word equals INVALID_SET_FILE_POINTER; just the last error marks
  // it as a success.
  const SeekCase cases[] = {
      {3, false, 0, FILE_BEGIN, 3, 0, ERROR_SUCCESS},
      {2, false, 0, FILE_CURRENT, 5, 0, ERROR_SUCCESS},
      {-1, false, 0, FILE_END, 9, 0, ERROR_SUCCESS},
      {-20, false, 0, FILE_CURRENT, INVALID_SET_FILE_POINTER, 0, ERROR_NEGATIVE_SEEK},
      {0, true, 1, FILE_BEGIN, 0, 1, ERROR_SUCCESS},  // 4 GiB: beyond the end is allowed
      {-1, true, -1, FILE_CURRENT, 0xFFFFFFFF, 0, ERROR_SUCCESS},
      {0, false, 0, 7, INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
  };
  for (const SeekCase& c : cases) {
    // A copy, because the call writes the new high word back into it.
    LONG high = c.high;
    const DWORD result = SetFilePointer(file.get(), c.distance, c.useHigh ? &high : nullptr, c.method);
    EXPECT_EQ(result, c.result) << c.distance << " from " << c.method;
    // The last error is not reset between rows, so the success after the refused seek has to clear
    // it.
    EXPECT_EQ(GetLastError(), c.error) << c.distance << " from " << c.method;
    if (c.useHigh) {
      EXPECT_EQ(high, c.highAfter) << c.distance << " from " << c.method;
    }
  }
}

TEST(FileAttributesTest, TellsDirectoriesFilesAndMissingOnes) {
  test::TempDirectory dir;
  dir.Write("Data/File.bin", "x");
  EXPECT_EQ(GetFileAttributesA(dir.Engine("DATA").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesA(dir.Engine("data\\file.BIN").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  // A missing last name and a missing directory before it give different errors, as they do for
  // CreateFileA.
  EXPECT_EQ(GetFileAttributesA(dir.Engine("data\\none.bin").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA(dir.Engine("none\\file.bin").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST(FileAttributesTest, AFileThisProcessCannotWriteIsReadOnly) {
  // Permission bits do not keep root from writing, so the file below would not count as read-only.
  if (geteuid() == 0) GTEST_SKIP() << "every file is writable for root";
  test::TempDirectory dir;
  // Mode 0444 leaves reading to everyone and writing to no one.
  chmod(dir.Write("locked.bin", "x").c_str(), 0444);
  // The value is compared whole, so FILE_ATTRIBUTE_NORMAL must not be set beside it.
  EXPECT_EQ(GetFileAttributesA(dir.Engine("locked.bin").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

}  // namespace
