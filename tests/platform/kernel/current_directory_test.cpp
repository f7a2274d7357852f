// The current directory in the engine's form, and changing it.
#include <windows.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// Changes the current directory through SetCurrentDirectoryA and compares what
// GetCurrentDirectoryA answers, or where std::filesystem says the process stands. The tests work
// in a temporary directory, named in the engine's form for the calls and in the host's form for
// the checks.
class CurrentDirectoryTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the guard declared below goes before this directory
  // does.
  test::TempDirectory dir;
  test::CurrentDirectoryGuard restore;
};

TEST_F(CurrentDirectoryTest, AnswersTheWin32FormWithTheSystemsSizeRules) {
  ASSERT_TRUE(SetCurrentDirectoryA(dir.Engine().c_str()));
  const std::string expected = dir.Engine();
  const auto length = static_cast<DWORD>(expected.size());
  char buffer[1024];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), length);
  EXPECT_STREQ(buffer, expected.c_str());

  std::memset(buffer, 'z', sizeof buffer);
  // A buffer that is too small yields the size needed with the terminator, while success yields
  // the length without it: for "C:\" that is 4 against 3.
  EXPECT_EQ(GetCurrentDirectoryA(length, buffer), length + 1);  // no room for the terminator
  // The planted 'z' shows that the failed call left the buffer alone.
  EXPECT_EQ(buffer[0], 'z');
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
  EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer), length);
}

TEST_F(CurrentDirectoryTest, TheRootKeepsItsBackslash) {
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  char buffer[16];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 3u);
  EXPECT_STREQ(buffer, "C:\\");
}

TEST_F(CurrentDirectoryTest, ChangesToDirectoriesNamedInAnyCaseOnly) {
  dir.MakeDirectory("Game/Data");
  dir.Write("Game/file.txt", "x");
  ASSERT_TRUE(SetCurrentDirectoryA(dir.Engine("GAME").c_str()));
  EXPECT_EQ(std::filesystem::current_path(), dir.Host("Game"));
  ASSERT_TRUE(SetCurrentDirectoryA("data"));  // relative to the new current directory
  EXPECT_EQ(std::filesystem::current_path(), dir.Host("Game/Data"));

  // The error depends on what is wrong: the name is a file, the last name is missing, or a
  // directory before it is missing.
  EXPECT_FALSE(SetCurrentDirectoryA("..\\FILE.TXT"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(SetCurrentDirectoryA("missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(SetCurrentDirectoryA("missing\\deeper"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // None of the failed calls may have moved the process.
  EXPECT_EQ(std::filesystem::current_path(), dir.Host("Game/Data"));
}

}  // namespace
