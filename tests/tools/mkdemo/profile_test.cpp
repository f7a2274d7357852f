// The profile beside the program, read the way set-up reads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "demo/title.h"
#include "demo_data.h"

namespace demo_test {
namespace {

std::string Read(const char* section, const char* key) {
  char value[512];
  const std::string path = DataDirectory() + "/orvane.ini";
  GetPrivateProfileStringA(section, key, "(missing)", value, sizeof value, path.c_str());
  return value;
}

TEST(DemoProfile, NamesTheTitleTheDataAndTheArchiveBesideIt) {
  EXPECT_EQ(Read("SCENARIO", "TITLE"), demo::kTitle);
  EXPECT_EQ(Read("SCENARIO", "BASEDIR"), ".\\");
  EXPECT_EQ(Read("SCENARIO", "ARCHIVE"), "orvane.arc");
  EXPECT_EQ(Read("SCENARIO", "STARTUP"), "");
  EXPECT_EQ(Read("CDROM", "VOLUME"), "") << "no disc is searched";
  EXPECT_EQ(Read("STARTUP", "DONOTRUN"), "0");
  // Left out, so that the program's own scenario procedure is used.
  EXPECT_EQ(Read("STARTUP", "MODULE"), "(missing)");
  EXPECT_EQ(Read("STARTUP", "ENTRY"), "(missing)");
  EXPECT_EQ(Read("DEBUG", "WINDOW"), "0");
  EXPECT_EQ(Read("SKIP", "ATTRACT"), "0");
  EXPECT_TRUE(Archive::Get().Has("TEXT.PSD"));
}

}  // namespace
}  // namespace demo_test
