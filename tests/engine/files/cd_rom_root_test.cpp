// Finding the data disc among the drives by its volume label.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/resource.h"
#include "support/temp_directory.h"

namespace VRN {
namespace {

class CdRomRootTest : public ::testing::Test {
 protected:
  // The files are written only to make their directories exist. Each entry of the variable gives a
  // drive letter, a host directory, a drive type and a volume label.
  void SetUp() override {
    dir_.Write("disc/DATA.ARC", "");
    dir_.Write("other/README.TXT", "");
    dir_.Write("stick/x", "");
    const std::string root = dir_.Host();
    // M: is a CD-ROM drive without a disc (its directory is missing).
    const std::string drives = "Q=" + root + "/disc:cdrom:ORVANE;R=" + root + "/other:cdrom:OTHER;M=" + root +
                               "/empty:cdrom:ORVANE;N=" + root + "/stick:removable:ORVANE";
    setenv("ORVANE_DRIVES", drives.c_str(), 1);
  }
  void TearDown() override { unsetenv("ORVANE_DRIVES"); }

  // Passes size separately from the real buffer, so a test can claim a smaller one. The returned
  // length must equal the text in the buffer, and 0 means no drive was found; out starts empty so
  // that this also holds when nothing is written.
  static std::string Find(const char* label, const char* preferred = "", const LPCSTR* list = nullptr,
                          std::size_t size = kPathSize) {
    char out[kPathSize] = "";
    const std::size_t length = FindCdRomRoot(out, size, label, list, preferred);
    EXPECT_EQ(length, std::strlen(out));
    return length ? out : "<none>";
  }

  test::TempDirectory dir_;
};

// Drives are tried by letter and not in the order of the variable: Q: is listed first, yet M: wins
// when the label is empty.
TEST_F(CdRomRootTest, LabelChoosesTheDriveAndAnEmptyLabelAcceptsAnyCdRomDrive) {
  EXPECT_EQ(Find(""), "M:\\") << "the first CD-ROM drive, even without a disc";
  EXPECT_EQ(Find("orvane"), "Q:\\") << "labels compare without regard to case; N: is no CD-ROM drive";
  EXPECT_EQ(Find("OTHER"), "R:\\");
  EXPECT_EQ(Find("MISSING"), "<none>");
}

// The preferred root must pass the same label test as the others: R: is labelled OTHER, so it
// serves for "OTHER" and for the empty label but not for "ORVANE".
TEST_F(CdRomRootTest, PreferredRootComesFirstWhenItPasses) {
  EXPECT_EQ(Find("OTHER", "R:\\"), "R:\\");
  EXPECT_EQ(Find("ORVANE", "R:\\"), "Q:\\") << "a preferred root that fails the test is passed over";
  EXPECT_EQ(Find("", "R:\\"), "R:\\");
}

// The list ends with a null pointer and replaces the system's drives: with an empty one nothing is
// found, although CD-ROM drives exist.
TEST_F(CdRomRootTest, GivenDriveListIsWalkedInItsOrder) {
  const LPCSTR list[] = {"R:\\", "Q:\\", nullptr};
  EXPECT_EQ(Find("", "", list), "R:\\");
  const LPCSTR none[] = {nullptr};
  EXPECT_EQ(Find("", "", none), "<none>");
}

TEST_F(CdRomRootTest, RootsThatDoNotFitTheBufferAreSkipped) {
  EXPECT_EQ(Find("ORVANE", "", nullptr, 3), "<none>");
  EXPECT_EQ(Find("ORVANE", "", nullptr, 4), "Q:\\");
  char out[4];
  EXPECT_EQ(FindCdRomRoot(nullptr, 4, "", nullptr, ""), 0u);
  EXPECT_EQ(FindCdRomRoot(out, 0, "", nullptr, ""), 0u);
}

}  // namespace
}  // namespace VRN
