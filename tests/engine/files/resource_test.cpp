// Resource lookup over the current directory, the base directory, the archive and the disc root.
#include "engine/files/resource.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"
#include "tools/arcpack/archive_writer.h"

namespace VRN {
namespace {

using backend::headless::Instance;

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class ResourceTest : public ::testing::Test {
 protected:
  // DATA.ARC is opened by a relative name, so the order matters: the temporary directory must be
  // current and the archive file written before the open. The directory in use beforehand is saved
  // so that TearDown can return to it.
  void SetUp() override {
    GetCurrentDirectoryA(sizeof savedDirectory_, savedDirectory_);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.Host().c_str()));
    dir_.Write("DATA.ARC", arcpack::BuildArchive({{"MENU.PSD", Bytes("archive menu")},
                                                   {"SHARED.PSD", Bytes("archive shared")},
                                                   {"OVERRIDE.PSD", Bytes("archive override")}}));
    // Lower case on disk: the lookup's upper-case names must still find them.
    dir_.Write("base/system/shared.psd", "loose shared");
    dir_.Write("base/system/onlyloose.psd", "loose only");
    dir_.Write("base/system/x/pic1.psd", "nested");
    dir_.Write("base/override.psd", "base override");
    dir_.Write("CWD.PSD", "current directory");
    dir_.Write("disc/SYSTEM/ONDISC.PSD", "on disc");
    dir_.Write("base/sound/bgm01.wma", "music");
    dir_.Write("disc/SOUND/BGM02.WMA", "disc music");
    Locations().archive.Open("DATA.ARC", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    // Roots are joined to the rest of a path as they stand, so each carries its own trailing
    // backslash. The disc root given here has no SYSTEM directory beneath it, so a lookup that
    // gets as far as the disc finds nothing.
    SetRoots("BASE\\", ".\\");
    Instance().TakeShownMessageBoxes();
  }
  // The locations are reached by reference and outlive the fixture, so the archive and both roots
  // are reset for the next test. The working directory is moved back here because dir_ is
  // destroyed only after TearDown has run.
  void TearDown() override {
    Locations().archive.Close();
    SetRoots("", "");
    Instance().ScriptMessageBoxAnswers({});
    SetCurrentDirectoryA(savedDirectory_);
  }

  static DataLocations& Locations() { return GetDataLocations(); }
  static void SetRoots(const char* base, const char* cdRom) {
    std::strcpy(Locations().baseDirectory, base);
    std::strcpy(Locations().cdRomRoot, cdRom);
  }
  std::string Resource(const char* name, const char* kind = "SYSTEM") {
    std::uint64_t size = 0;
    const void* data = OpenResource(map_, name, kind, ".PSD", &size);
    return data ? std::string(static_cast<const char*>(data), size) : "<none>";
  }

  test::TempDirectory dir_;
  char savedDirectory_[kPathSize] = "";
  CFileMap map_;
};

// A name planted in two places shows which one wins: OVERRIDE is in the archive and in base,
// SHARED in the archive and in base/system. The contents differ, so the returned text identifies
// the source.
TEST_F(ResourceTest, LocationsAreTriedInTheirOrder) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"CWD", "current directory"},         // the current directory comes first
      {"OVERRIDE", "base override"},        // the base directory overrides the archive
      {"SHARED", "archive shared"},         // the archive overrides the kind directory
      {"menu", "archive menu"},             // names match whatever their case
      {"Menu.psd", "archive menu"},         // no second extension
      {"MENU.PSD", "archive menu"},
      {"onlyloose", "loose only"},          // base + kind directory
      {"x\\Pic1", "nested"},                // the name's own directory joins the kind directory
  };
  for (const Case& c : cases) EXPECT_EQ(Resource(c.name), c.expected) << c.name;
  EXPECT_TRUE(Instance().TakeShownMessageBoxes().empty());
}

TEST_F(ResourceTest, DiscRootIsTriedAfterTheBaseDirectory) {
  SetRoots("BASE\\", "DISC\\");
  EXPECT_EQ(Resource("ondisc"), "on disc");
  EXPECT_EQ(Resource("onlyloose"), "loose only");
}

// The path in the message depends on how far the search went. With a disc root, that root's kind
// directory comes last; with an empty one the disc step drops out and the base's kind directory is
// reported.
TEST_F(ResourceTest, MissingResourceIsReportedWithTheLastPathTried) {
  struct Case {
    const char* cdRom;
    const char* reportedPath;
  } cases[] = {
      {".\\", ".\\SYSTEM\\NOPE.PSD"},
      {"", "BASE\\SYSTEM\\NOPE.PSD"},
  };
  for (const Case& c : cases) {
    SetRoots("BASE\\", c.cdRom);
    EXPECT_EQ(Resource("nope"), "<none>");
    const auto boxes = Instance().TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string& text = boxes[0].text;
    // The comparison runs from the first quote to the end of the text, so the quoted path must
    // also close the message.
    EXPECT_EQ(text.substr(text.find('"')), std::string("\"") + c.reportedPath + "\"");
  }
  EXPECT_EQ(Resource(""), "<none>");
  EXPECT_TRUE(Instance().TakeShownMessageBoxes().empty()) << "an empty name is no lookup";
}

TEST_F(ResourceTest, OverlongNamesAreCutToThePathBufferAndReported) {
  const std::string longName(600, 'N');
  EXPECT_EQ(Resource(longName.c_str()), "<none>");
  const auto boxes = Instance().TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& text = boxes[0].text;
  // The 600-character name is cut to 511, leaving room for the terminator; two quotes make 513,
  // with nothing after them.
  EXPECT_EQ(text.size() - text.find('"'), kPathSize - 1 + 2) << "the quoted path is the 511 characters tried";
  char out[kPathSize];
  EXPECT_EQ(std::strlen(ResolveResourcePath(out, longName.c_str(), "SOUND", ".WMA")), kPathSize - 1);
}

TEST_F(ResourceTest, StreamedFilesResolveToLooseFilesOnly) {
  char out[kPathSize];
  EXPECT_STREQ(ResolveResourcePath(out, "bgm01", "SOUND", ".WMA"), "BASE\\SOUND\\BGM01.WMA");
  // BGM02.WMA lies under disc, but the disc root is still ".\\", so the path returned names a file
  // that does not exist.
  EXPECT_STREQ(ResolveResourcePath(out, "bgm02", "SOUND", ".WMA"), ".\\SOUND\\BGM02.WMA")
      << "on the disc root, whether or not it is there";
  // With no disc root to fall back on, an unfound name comes back alone, upper-cased and with its
  // extension, without base or kind directory.
  SetRoots("BASE\\", "");
  EXPECT_STREQ(ResolveResourcePath(out, "x\\bgm03", "SOUND", ".WMA"), "X\\BGM03.WMA");
  EXPECT_STREQ(ResolveResourcePath(out, "menu", "SYSTEM", ".PSD"), "MENU.PSD") << "never the archive";
  EXPECT_STREQ(ResolveResourcePath(out, "", "SOUND", ".WMA"), "");
}

}  // namespace
}  // namespace VRN
