// Profile files: the parsing and buffer rules on text, then the calls on files.
#include "platform/win32/kernel/profile.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

using win32::profile::GetInt;
using win32::profile::GetString;

// Passed as the section it asks for the list of sections; passed as the key, for the list of keys
// in a section.
constexpr const char* kNull = nullptr;

struct StringCase {
  const char* name;
  std::string_view text;
  const char* section;
  const char* key;
  const char* defaultValue;
  DWORD size;
  std::string_view expected;  // the buffer up to the answer's length plus its terminator(s)
  DWORD answer;
};

// Expected buffers carry an explicit length because they contain zeros. A single string cut to fit
// answers size - 1: "abcdef" in 4 bytes gives "abc" and 3. A cut list ends in two zeros and
// answers size - 2: three sections in 5 bytes give "A", "B" and 3. An uncut list counts the zero
// after each name but not the final one, so A, B and C answer 6.
const StringCase kStringCases[] = {
    {"plain", "[S]\nK=V\n", "S", "K", "d", 64, {"V\0", 2}, 1},
    {"case of section and key", "[Scenario]\ntitle=X", "SCENARIO", "TITLE", "d", 64, {"X\0", 2}, 1},
    {"blanks trimmed", "  [ S ]  \r\n  K\t =  a b \t\r\n", " S ", " K ", "d", 64, {"a b\0", 4}, 3},
    {"double quotes", "[S]\nK=\" q \"", "S", "K", "d", 64, {" q \0", 4}, 3},
    {"single quotes", "[S]\nK='x'", "S", "K", "d", 64, {"x\0", 2}, 1},
    {"one pair only", "[S]\nK=\"\"x\"\"", "S", "K", "d", 64, {"\"x\"\0", 4}, 3},
    {"mismatched quotes", "[S]\nK=\"x'", "S", "K", "d", 64, {"\"x'\0", 4}, 3},
    {"lone quote", "[S]\nK=\"", "S", "K", "d", 64, {"\"\0", 2}, 1},
    {"empty value", "[S]\nK=", "S", "K", "d", 64, {"\0", 1}, 0},
    {"comment skipped", "[S]\n;K=1\nK=2", "S", "K", "d", 64, {"2\0", 2}, 1},
    {"line without =", "[S]\nK\nK=3", "S", "K", "d", 64, {"3\0", 2}, 1},
    {"first key wins", "[S]\nK=1\nk=2", "S", "K", "d", 64, {"1\0", 2}, 1},
    {"value keeps its =", "[S]\nK=a=b", "S", "K", "d", 64, {"a=b\0", 4}, 3},
    {"other section", "[A]\nK=1\n[B]\nK=2", "B", "K", "d", 64, {"2\0", 2}, 1},
    {"no leak across sections", "[A]\nJ=1\n[B]\nK=2", "A", "K", "d", 64, {"d\0", 2}, 1},
    {"first section of a name", "[A]\nJ=1\n[B]\n[a]\nK=2", "A", "K", "d", 64, {"d\0", 2}, 1},
    {"before any section", "K=1\n[S]", "S", "K", "d", 64, {"d\0", 2}, 1},
    {"missing key", "[S]\nK=1", "S", "X", "dflt", 64, {"dflt\0", 5}, 4},
    {"missing section", "[S]\nK=1", "T", "K", "dflt", 64, {"dflt\0", 5}, 4},
    {"default loses trailing spaces", "", "S", "K", "dflt  ", 64, {"dflt\0", 5}, 4},
    {"null default", "", "S", "K", kNull, 64, {"\0", 1}, 0},
    {"default is not unquoted", "", "S", "K", "'q'", 64, {"'q'\0", 4}, 3},
    {"truncated value", "[S]\nK=abcdef", "S", "K", "d", 4, {"abc\0", 4}, 3},
    {"truncated default", "", "S", "K", "abcdef", 3, {"ab\0", 3}, 2},
    {"buffer of one", "[S]\nK=abc", "S", "K", "d", 1, {"\0", 1}, 0},
    {"unclosed section is no section", "[A]\n[\x83\x5D\nK=1", "A", "K", "d", 64, {"1\0", 2}, 1},
    {"double-byte name", "[\x83\x41]\nK=1", "\x83\x61", "K", "d", 64, {"d\0", 2}, 1},
    {"sections", "[A]\nK=1\n[B]\n[]\n[C]", kNull, "K", "d", 64, {"A\0B\0C\0\0", 7}, 6},
    {"sections truncated", "[A]\n[B]\n[C]", kNull, kNull, "d", 5, {"A\0B\0\0", 5}, 3},
    {"sections cut inside a name", "[Alpha]\n[Beta]", kNull, kNull, "d", 10, {"Alpha\0Be\0\0", 10}, 8},
    {"no sections", "K=1", kNull, kNull, "d", 8, {"\0\0", 2}, 0},
    {"keys", "[S]\nA=1\n;c=2\nB\n C =3\n[T]\nD=4", "S", kNull, "d", 64, {"A\0C\0\0", 5}, 4},
    {"keys truncated", "[S]\nalpha=1\nbeta=2", "S", kNull, "d", 8, {"alpha\0\0\0", 8}, 6},
    {"keys of a missing section", "[S]\nA=1", "T", kNull, "dflt", 64, {"dflt\0", 5}, 4},
    {"list in a buffer of two", "[S]\nA=1", "S", kNull, "d", 2, {"\0\0", 2}, 0},
};

TEST(ProfileTextTest, StringsListsAndTheirBuffers) {
  for (const StringCase& c : kStringCases) {
    // Eight filler bytes follow the size the call is told about; the last check of the loop finds
    // them changed if it writes too far.
    std::string buffer(c.size + 8, '#');
    const DWORD answer = GetString(c.text, c.section, c.key, c.defaultValue, buffer.data(), c.size);
    EXPECT_EQ(answer, c.answer) << c.name;
    // Compares by length, so that the zeros between and after names are checked too.
    EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected) << c.name;
    EXPECT_EQ(buffer.substr(c.size), std::string(8, '#')) << c.name << ": wrote past the buffer";
  }
}

TEST(ProfileTextTest, AMissingFileAnswersTheDefaultEvenForLists) {
  char buffer[16];
  // nullopt means that there is no file, which differs from an empty text. The list request below
  // therefore answers the default, while a text without sections gave an empty list in the table
  // above.
  EXPECT_EQ(GetString(std::nullopt, "S", "K", "dflt", buffer, sizeof buffer), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(GetString(std::nullopt, nullptr, nullptr, "dflt", buffer, sizeof buffer), 4u);
  // With no buffer, or one of size 0, there is nowhere to put even a terminator, and the answer is
  // 0.
  EXPECT_EQ(GetString("[S]\nK=1", "S", "K", "d", nullptr, 16), 0u);
  EXPECT_EQ(GetString("[S]\nK=1", "S", "K", "d", buffer, 0), 0u);
}

struct IntCase {
  const char* value;  // null: no such key
  INT defaultValue;
  UINT expected;
};

TEST(ProfileTextTest, IntegersFollowTheSystemsRule) {
  // Reading stops at the first character that is no digit, and the result wraps to 32 bits:
  // 4294967297 is 2^32 + 1 and gives 1, and -1 gives 0xFFFFFFFF. An empty value gives the default,
  // but one without leading digits, such as "abc", gives 0.
  const IntCase cases[] = {
      {"42", 5, 42},          {"-1", 5, 0xFFFFFFFF},  {"+7", 5, 7},          {"0x1F", 5, 31},
      {"-0X10", 5, 0xFFFFFFF0}, {"12abc", 5, 12},     {"abc", 5, 0},         {"0x", 5, 0},
      {"\"9\"", 5, 9},        {"4294967297", 5, 1},   {"", 5, 5},            {nullptr, -3, 0xFFFFFFFD},
      {"1 2", 5, 1},
  };
  for (const IntCase& c : cases) {
    // For the null case the section exists but holds a different key, so the default comes from
    // the missing key and not from a missing section.
    const std::string text = c.value ? std::string("[S]\nK=") + c.value : "[S]\nJ=1";
    EXPECT_EQ(GetInt(text, "S", "K", c.defaultValue), c.expected) << (c.value ? c.value : "(missing)");
  }
  // Unlike GetString, a null section or key asks for no list here; the default is returned.
  EXPECT_EQ(GetInt("[S]\nK=1", nullptr, "K", 5), 5u);
  EXPECT_EQ(GetInt("[S]\nK=1", "S", nullptr, 5), 5u);
  EXPECT_EQ(GetInt(std::nullopt, "S", "K", 5), 5u);
}

class ProfileFileTest : public ::testing::Test {
 protected:
  test::TempDirectory dir;
};

TEST_F(ProfileFileTest, ReadsTheFileFoundWhateverItsCase) {
  dir.Write("Game/Orvane.ini", "[STARTUP]\nMODULE=game.so\nDONOTRUN=1\n");
  char buffer[512];
  const std::string path = dir.Engine("GAME\\ORVANE.INI");
  // The count is the length of "game.so" without its terminator.
  EXPECT_EQ(GetPrivateProfileStringA("startup", "module", "", buffer, sizeof buffer, path.c_str()), 7u);
  EXPECT_STREQ(buffer, "game.so");
  EXPECT_EQ(GetPrivateProfileIntA("STARTUP", "DONOTRUN", 0, path.c_str()), 1u);
}

TEST_F(ProfileFileTest, AMissingFileOrADirectoryAnswersTheDefaults) {
  // A directory takes the name of the file, so the first path below is found but cannot be read as
  // a profile. The other two lack the file and its directory; all three must look the same to the
  // caller.
  dir.MakeDirectory("Orvane.ini");
  char buffer[512];
  for (const std::string& path : {dir.Engine("orvane.ini"), dir.Engine("none.ini"), dir.Engine("none\\x.ini")}) {
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "dflt", buffer, sizeof buffer, path.c_str()), 4u) << path;
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 9, path.c_str()), 9u) << path;
  }
}

TEST_F(ProfileFileTest, OnlyTheFirstMebibyteIsRead) {
  // EARLY lies in the first 12 bytes. The comment line of 1'048'576 semicolons then pushes LATE
  // past the first mebibyte, so it reads as missing and gives the default 0.
  std::string text = "[S]\nEARLY=1\n" + std::string(1 << 20, ';') + "\nLATE=1\n";
  dir.Write("big.ini", text);
  const std::string path = dir.Engine("big.ini");
  EXPECT_EQ(GetPrivateProfileIntA("S", "EARLY", 0, path.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("S", "LATE", 0, path.c_str()), 0u);
}

}  // namespace
