/*
 * Checks how Windows-style paths are matched to files on a case-sensitive host, and how host paths
 * are turned back. The fixture writes a small tree in mixed case; the tests pass differently
 * spelled engine paths to ResolvePath and compare the host path and error code it returns. The
 * later tests cover the choice between several spellings, double-byte names, long paths and extra
 * drives set through an environment variable. Some of them add files of their own to the tree
 * first.
 */
#include "platform/win32/kernel/path.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

using win32::EnginePathOf;
using win32::ResolvePath;

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Data/Sub/File.TXT", "x");
    dir.Write("Data/Readme.txt", "x");
  }
  test::TempDirectory dir;
  // No extra drives are configured unless a test sets its own list, as the drive test does.
  test::EnvironmentGuard noDrives{"ORVANE_DRIVES", std::nullopt};
};

struct FoundCase {
  const char* relative;  // under the temporary directory, in engine form
  const char* onDisk;
};

TEST_F(PathTest, FindsEachComponentWhateverItsCase) {
  // The directory x does not exist, yet "x\.." is accepted: dot components are cancelled in the
  // text before the disk is searched. Doubled and trailing separators are dropped.
  const FoundCase cases[] = {
      {"Data\\Sub\\File.TXT", "Data/Sub/File.TXT"},   {"DATA\\SUB\\FILE.TXT", "Data/Sub/File.TXT"},
      {"data/sub/file.txt", "Data/Sub/File.TXT"},     {"dATA\\sub/fILE.txt", "Data/Sub/File.TXT"},
      {"Data\\.\\x\\..\\Sub\\File.TXT", "Data/Sub/File.TXT"}, {"data\\\\sub\\", "Data/Sub"},
      {"DATA\\README.TXT", "Data/Readme.txt"},
  };
  for (const FoundCase& c : cases) {
    const win32::HostPath found = ResolvePath(dir.Engine(c.relative));
    EXPECT_EQ(found.error, ERROR_SUCCESS) << c.relative;
    EXPECT_EQ(found.path, dir.Host(c.onDisk)) << c.relative;
  }
}

struct MissingCase {
  const char* relative;
  DWORD error;
};

TEST_F(PathTest, TellsAMissingFileFromAMissingDirectory) {
  // The error depends on where the search stops: a missing last component is a missing file, while
  // a failure at an earlier one is a missing path.
  const MissingCase cases[] = {
      {"data\\Missing.txt", ERROR_FILE_NOT_FOUND},
      {"Missing\\File.txt", ERROR_PATH_NOT_FOUND},
      {"data\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
      {"data\\readme.txt\\inside", ERROR_PATH_NOT_FOUND},  // a file used as a directory
  };
  for (const MissingCase& c : cases) EXPECT_EQ(ResolvePath(dir.Engine(c.relative)).error, c.error) << c.relative;
  EXPECT_EQ(ResolvePath("").error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PathTest, AMissingFileKeepsItsNameInTheDirectoryFound) {
  const win32::HostPath missing = ResolvePath(dir.Engine("DATA\\SUB\\New.dat"));
  EXPECT_EQ(missing.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The directories take their spelling from the disk while the missing name stays as the caller
  // wrote it, so a file could be created at this path.
  EXPECT_EQ(missing.path, dir.Host("Data/Sub/New.dat"));
}

TEST_F(PathTest, RelativePathsStartAtTheCurrentDirectoryAndRootedOnesAtTheRoot) {
  // Declared before chdir, since the working directory belongs to the whole process and later
  // tests share it.
  test::CurrentDirectoryGuard restore;
  ASSERT_EQ(chdir(dir.Host("Data").c_str()), 0);
  EXPECT_EQ(ResolvePath("SUB\\file.txt").path, dir.Host("Data/Sub/File.TXT"));
  EXPECT_EQ(ResolvePath("..\\data\\readme.TXT").path, dir.Host("Data/Readme.txt"));
  EXPECT_EQ(ResolvePath(dir.Host("data/sub/file.txt")).path, dir.Host("Data/Sub/File.TXT"));
  // Going up from the root stays at the root.
  EXPECT_EQ(ResolvePath("\\..\\..").path, "/");
}

TEST_F(PathTest, ChoosesTheExactNameFirstThenTheLeastOfSeveralSpellings) {
  dir.Write("Twins/file.txt", "lower");
  dir.Write("Twins/FILE.TXT", "upper");
  EXPECT_EQ(ResolvePath(dir.Engine("Twins\\file.txt")).path, dir.Host("Twins/file.txt"));
  EXPECT_EQ(ResolvePath(dir.Engine("Twins\\FILE.TXT")).path, dir.Host("Twins/FILE.TXT"));
  // Neither file matches exactly. "FILE.TXT" is chosen because "F" (0x46) sorts before "f" (0x66),
  // which makes the result independent of directory order.
  EXPECT_EQ(ResolvePath(dir.Engine("Twins\\File.Txt")).path, dir.Host("Twins/FILE.TXT"));
}

// 0x83 0x5C is one character whose second byte is "\"; 0x83 0x41 and 0x83 0x61 are two
// characters whose second bytes differ only in ASCII case.
TEST_F(PathTest, DoubleByteCharactersAreNeitherSplitNorFolded) {
  // The literal is split after \x5C because the following "a" is a hex digit and would be read as
  // part of the escape.
  dir.Write("\x83\x5C" "a/Pic.psd", "x");
  EXPECT_EQ(ResolvePath(dir.Engine("\x83\x5C" "A\\PIC.PSD")).path, dir.Host("\x83\x5C" "a/Pic.psd"));
  dir.Write("\x83\x41.txt", "x");
  EXPECT_EQ(ResolvePath(dir.Engine("\x83\x61.TXT")).error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(PathTest, LongPathsHaveNoLimit) {
  std::string relative;
  // Forty directory names with their separators come to 470 characters, well past the 260 of the
  // Windows MAX_PATH.
  for (int i = 0; i < 40; ++i) relative += "Directory" + std::to_string(i) + "/";
  dir.Write(relative + "Leaf.bin", "x");
  std::string engine = relative + "LEAF.BIN";
  for (char& c : engine) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_GT(dir.Engine(engine).size(), 500u);
  EXPECT_EQ(ResolvePath(dir.Engine(engine)).path, dir.Host(relative + "Leaf.bin"));
}

TEST_F(PathTest, OtherDrivesLeadToTheirRoots) {
  dir.Write("disc/DATA/Archive.ARC", "x");
  // Semicolons separate the drives. Q leads to an existing directory; R leads to one that was not
  // made, which reads as a drive that is not ready. Y has no entry at all and gives a missing path
  // instead.
  test::EnvironmentGuard drives{"ORVANE_DRIVES", "Q=" + dir.Host("disc") + ";R=" + dir.Host("nodisc") + ":cdrom"};
  EXPECT_EQ(ResolvePath("Q:\\data\\archive.arc").path, dir.Host("disc/DATA/Archive.ARC"));
  EXPECT_EQ(ResolvePath("q:/DATA/../data/ARCHIVE.arc").path, dir.Host("disc/DATA/Archive.ARC"));
  EXPECT_EQ(ResolvePath("Q:\\..\\..\\DATA").path, dir.Host("disc/DATA"));  // never above the drive's root
  EXPECT_EQ(ResolvePath("R:\\DATA.ARC").error, static_cast<DWORD>(ERROR_NOT_READY));
  EXPECT_EQ(ResolvePath("Y:\\DATA.ARC").error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(EnginePathTest, HostPathsAppearOnDriveC) {
  EXPECT_EQ(EnginePathOf("/"), "C:\\");
  EXPECT_EQ(EnginePathOf("/work/x"), "C:\\work\\x");
  // A trailing slash is dropped, except for the root, where it belongs to "C:\".
  EXPECT_EQ(EnginePathOf("/work/x/"), "C:\\work\\x");
}

}  // namespace
