// File mappings and their views: sizes, granularity, access and the empty file.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// Maps files of known content with CreateFileMappingA and MapViewOfFile and checks the bytes, the
// errors and the access rules. The fixture writes the files, and its OpenFile and Map note the
// handles they get so that TearDown can close them; the tests unmap their views themselves. View
// offsets must be multiples of this granule.
constexpr DWORD kGranule = 65536;

// A file of 3 granules and a bit whose byte at offset i is i * 7 mod 251.
class FileMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // That is 196708 bytes; the odd 100 at the end let the tests tell the end of the file from the
    // end of a granule.
    std::string bytes(3 * kGranule + 100, '\0');
    // The pattern repeats every 251 bytes, which does not divide a granule. Offset 0 holds 0 and
    // offset 65536 holds 175, so a view that starts at the wrong granule shows.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    dir.Write("data.arc", bytes);
    dir.Write("empty.bin", "");
  }
  void TearDown() override {
    for (HANDLE handle : handles) CloseHandle(handle);
  }
  HANDLE OpenFile(const char* name, DWORD access) {
    HANDLE file = CreateFileA(dir.Engine(name).c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    handles.push_back(file);
    return file;
  }
  // A size of 0 asks for the file's current size.
  HANDLE Map(HANDLE file, DWORD protect, DWORD size = 0) {
    HANDLE mapping = CreateFileMappingA(file, nullptr, protect, 0, size, nullptr);
    // CreateFileMappingA reports failure with null, not INVALID_HANDLE_VALUE, so null is what must
    // be kept out of the list.
    if (mapping) handles.push_back(mapping);
    return mapping;
  }
  // Repeats the formula of SetUp, so the two must change together.
  static unsigned char Expected(std::size_t offset) { return static_cast<unsigned char>(offset * 7 % 251); }

  test::TempDirectory dir;
  std::vector<HANDLE> handles;
};

TEST_F(FileMappingTest, ViewsStartAtGranulesAndShowTheFile) {
  HANDLE mapping = Map(OpenFile("DATA.ARC", GENERIC_READ), PAGE_READONLY);
  ASSERT_NE(mapping, nullptr);
  // A length of 0 maps from the offset to the end of the file.
  auto* whole = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole[3 * kGranule + 99], Expected(3 * kGranule + 99));
  // A second view of the same mapping is opened while the first is still in place.
  auto* second = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, kGranule, 10));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[0], Expected(kGranule));
  EXPECT_TRUE(UnmapViewOfFile(second));
  EXPECT_TRUE(UnmapViewOfFile(whole));
  EXPECT_FALSE(UnmapViewOfFile(whole));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
}

// A view request that must be refused, and the error it must leave.
struct ViewCase {
  DWORD offset;
  SIZE_T size;
  DWORD error;
};

TEST_F(FileMappingTest, RefusesViewsOffTheGranulesOrPastTheEnd) {
  HANDLE mapping = Map(OpenFile("data.arc", GENERIC_READ), PAGE_READONLY);
  // In turn: an offset that is no multiple of 65536; one byte more than the file's 196708; the
  // same excess from the last granule, which has 100 bytes left; and an aligned offset, 262144,
  // that lies past the end.
  const ViewCase cases[] = {
      {4096, 0, ERROR_MAPPED_ALIGNMENT},
      {0, 3 * kGranule + 101, ERROR_ACCESS_DENIED},
      {3 * kGranule, 101, ERROR_ACCESS_DENIED},
      {4 * kGranule, 0, ERROR_INVALID_PARAMETER},
  };
  for (const ViewCase& c : cases) {
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, c.offset, c.size), nullptr) << c.offset << "+" << c.size;
    EXPECT_EQ(GetLastError(), c.error) << c.offset << "+" << c.size;
  }
  // One byte less than the refused third case ends exactly at the end of the file and must
  // succeed.
  void* last = MapViewOfFile(mapping, FILE_MAP_READ, 0, 3 * kGranule, 100);
  EXPECT_NE(last, nullptr);
  UnmapViewOfFile(last);
}

TEST_F(FileMappingTest, AnEmptyFileCannotBeMappedWholeButCanBeGrown) {
  EXPECT_EQ(Map(OpenFile("empty.bin", GENERIC_READ), PAGE_READONLY), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  // Asking for 10 bytes would mean growing the file, which a read-only mapping cannot do.
  EXPECT_EQ(Map(OpenFile("empty.bin", GENERIC_READ), PAGE_READONLY, 10), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  HANDLE file = OpenFile("empty.bin", GENERIC_READ | GENERIC_WRITE);
  EXPECT_NE(Map(file, PAGE_READWRITE, 10), nullptr);
  // The file has its new size as soon as the mapping exists, before any view is made.
  EXPECT_EQ(GetFileSize(file, nullptr), 10u);
}

TEST_F(FileMappingTest, WriteAccessMustBeGrantedAllTheWay) {
  EXPECT_EQ(Map(OpenFile("data.arc", GENERIC_READ), PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Here the file handle allows writing, but the mapping was made read-only, and that limits its
  // views.
  HANDLE readOnly = Map(OpenFile("data.arc", GENERIC_READ | GENERIC_WRITE), PAGE_READONLY);
  EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FileMappingTest, WritesThroughAViewReachTheFile) {
  HANDLE file = OpenFile("data.arc", GENERIC_READ | GENERIC_WRITE);
  HANDLE mapping = Map(file, PAGE_READWRITE);
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, kGranule, 0));
  ASSERT_NE(view, nullptr);
  // The view starts at the second granule, so this is byte 65537 of the file, the one read back
  // below.
  view[1] = 'W';
  ASSERT_TRUE(UnmapViewOfFile(view));
  SetFilePointer(file, kGranule + 1, nullptr, FILE_BEGIN);
  char read = 0;
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(file, &read, 1, &count, nullptr));
  EXPECT_EQ(read, 'W');
}

TEST_F(FileMappingTest, AMappingOutlivesItsFileHandleAndReadOnlyViewsCannotBeWritten) {
  // Opened without the fixture's OpenFile because the test closes the handle itself; TearDown
  // would otherwise close it again.
  HANDLE file = CreateFileA(dir.Engine("data.arc").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE mapping = Map(file, PAGE_READONLY);
  ASSERT_TRUE(CloseHandle(file));
  auto* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[kGranule + 5], Expected(kGranule + 5));
  // The death test makes the write in a child process, so the test carries on after the fault. The
  // volatile access keeps the compiler from dropping the store.
  EXPECT_DEATH(static_cast<volatile unsigned char*>(view)[0] = 1, "");
  UnmapViewOfFile(view);
}

}  // namespace
