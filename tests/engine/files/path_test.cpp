// Path operations and CP932 text helpers.
#include "engine/files/path.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/files/cp932.h"

namespace VRN {
namespace {

// 表 is 0x95 0x5C in CP932: its trail byte is a backslash that separates nothing.
const std::string kHyou = "\x95\x5C";

// The parts joined again give the path as it was. The extension starts at the last dot of the file
// name, so the dot in "a.b\c" belongs to the directory, and a backslash that is a trail byte does
// not end a directory.
TEST(PathSplit, SplitsDriveDirectoryNameAndExtension) {
  struct Case {
    std::string path, drive, directory, name, extension;
  } cases[] = {
      {"D:\\GAME\\DATA.ARC", "D:", "\\GAME\\", "DATA", ".ARC"},
      {"x\\Pic1", "", "x\\", "Pic1", ""},
      {"a.b\\c", "", "a.b\\", "c", ""},
      {"archive.tar.gz", "", "", "archive.tar", ".gz"},
      {"C:", "C:", "", "", ""},
      {".\\", "", ".\\", "", ""},
      {kHyou + "\\" + kHyou + ".PSD", "", kHyou + "\\", kHyou, ".PSD"},
      {kHyou + "A", "", "", kHyou + "A", ""},
  };
  for (const Case& c : cases) {
    PathParts parts;
    SplitPath(c.path.c_str(), parts);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

TEST(PathOperations, BuildTheExpectedPaths) {
  char out[kPathSize];
  EXPECT_STREQ(ReplaceExtension(out, "C:\\GAME\\ORVANE.EXE", ".INI"), "C:\\GAME\\ORVANE.INI");
  // Only the file name of the second path is kept; its drive and directory are dropped. An empty
  // first path becomes ".\", as the next check shows.
  EXPECT_STREQ(CombinePath(out, "C:\\GAME", "D:\\OTHER\\DATA.ARC"), "C:\\GAME\\DATA.ARC");
  EXPECT_STREQ(CombinePath(out, "", "DATA.ARC"), ".\\DATA.ARC");
  EXPECT_STREQ(GetFileNamePart(out, "C:\\GAME\\ORVANE.EXE"), "ORVANE.EXE");
  EXPECT_STREQ(GetBaseNamePart(out, "C:\\GAME\\ORVANE.EXE"), "ORVANE");
  EXPECT_STREQ(GetDirectoryPart(out, "C:\\GAME\\ORVANE.EXE"), "C:\\GAME\\");

  // AddTrailingBackslash changes the buffer in place and adds nothing if a separator is already
  // there, so calling it twice gives the same text as calling it once.
  char path[kPathSize] = "";
  EXPECT_STREQ(AddTrailingBackslash(path), ".\\");
  std::string text = "DATA";
  std::snprintf(path, sizeof path, "%s", text.c_str());
  EXPECT_STREQ(AddTrailingBackslash(path), "DATA\\");
  EXPECT_STREQ(AddTrailingBackslash(path), "DATA\\");
  std::snprintf(path, sizeof path, "%s", kHyou.c_str());
  EXPECT_EQ(std::string(AddTrailingBackslash(path)), kHyou + "\\") << "a trail byte is no separator";
}

TEST(PathOperations, LongResultsAreCutAtACharacterBoundary) {
  // Leaves room for one more byte before the terminator. The two-byte character is dropped whole,
  // since half of it would be a stray lead byte, while of "BC" the B still fits.
  const std::string longName(kPathSize - 2, 'A');
  char out[kPathSize];
  JoinPath(out, longName.c_str(), kHyou.c_str());
  EXPECT_EQ(std::string(out), longName) << "the double-byte character does not fit whole";
  JoinPath(out, longName.c_str(), "BC");
  EXPECT_EQ(std::string(out), longName + "B");
}

TEST(Cp932Text, FoldsAndComparesOnlySingleByteLetters) {
  // ア is 0x83 0x41: its trail byte looks like "A" and must stay as it is.
  std::string text = "abc\x83\x61z";
  // Folds in place and has to step over whole characters: the 0x61 after the lead byte 0x83 equals
  // "a" but is not a letter.
  Cp932ToUpper(text.data());
  EXPECT_EQ(text, "ABC\x83\x61Z");
  EXPECT_EQ(Cp932CompareNoCase("menu.psd", "MENU.PSD"), 0);
  // These are two different characters; folding their trail bytes would make them compare equal.
  EXPECT_NE(Cp932CompareNoCase("\x83\x61", "\x83\x41"), 0);
  EXPECT_LT(Cp932CompareNoCase("A", "B"), 0);
  EXPECT_GT(Cp932CompareNoCase("AB", "A"), 0);
  EXPECT_EQ(Cp932LastChar("DIR\\"), '\\');
  // The last character is a double-byte one, so the answer is 0 and not the 0x5C of its trail
  // byte, which a caller would take for a separator.
  EXPECT_EQ(Cp932LastChar(kHyou.c_str()), 0);
}

}  // namespace
}  // namespace VRN
