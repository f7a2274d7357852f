// Names from a save block are used only inside the title's data folders: a save
// from anywhere must not make the program open files elsewhere.
#include "game/runtime/saved_path.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct PathCase {
  const char* path;
  bool inside;
};

TEST(SavedPath, StaysInsideTheDataFoldersOrIsNotUsed) {
  const PathCase cases[] = {
      {"", true},
      {"BGM", true},
      {"VOICE\\QUILBE\\PRO01", true},
      {"BG\\.\\X", true},
      {"..", false},
      {"..\\..\\..\\elsewhere", false},
      {"BG\\..\\BG", false},
      {"BG/../BG", false},
      {"BG\\..", false},
      {"\\etc", false},
      {"/etc", false},
      {"C:\\WINDOWS", false},
      {"C:BG", false},
      {"...", true},
      {"..x", true},
      // "表" is 0x95 0x5C: its second byte is no separator, so no ".." part follows.
      {"表..", true},
      {"表\\..", false},
  };
  for (const PathCase& c : cases) EXPECT_EQ(IsInsideDataFolders(c.path), c.inside) << c.path;
}

}  // namespace
