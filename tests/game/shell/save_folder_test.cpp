// The user's save folder: where it is, what it is called, how it is made, the
// one copy of an earlier version's saves, and the program saving there while
// the game's folder is left alone.
#include "game/shell/save_folder.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/modes/mode_program.h"
#include "game/runtime/save_files.h"
#include "game/shell/launch_options.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;

namespace {

// For the two variables, nullopt means not set at all and an empty string means set to nothing.
// Both have to lead past XDG_DATA_HOME to the home folder.
struct FolderCase {
  const char* name;
  const char* option;
  std::optional<std::string> dataHome, home;
  const char* expected;
};

// The option is taken as it stands, while the other two places get "orvane" and the title added:
// "/data" becomes "/data/orvane/demo". With no option and neither variable the result is an empty
// path, not a relative one.
TEST(SaveFolder, TheOptionThenXdgDataHomeThenTheHomesLocalShare) {
  const FolderCase cases[] = {
      {"option", "/srv/saves", "/data", "/home/u", "/srv/saves"},
      {"data home", "", "/data", "/home/u", "/data/orvane/demo"},
      {"relative data home is ignored", "", "data", "/home/u", "/home/u/.local/share/orvane/demo"},
      {"empty data home", "", "", "/home/u", "/home/u/.local/share/orvane/demo"},
      {"no data home", "", std::nullopt, "/home/u", "/home/u/.local/share/orvane/demo"},
      {"no home at all", "", std::nullopt, std::nullopt, ""},
  };
  for (const FolderCase& c : cases) {
    // Both variables are set for every case, so the tester's own environment never decides the
    // result.
    test::EnvironmentGuard dataHome("XDG_DATA_HOME", c.dataHome);
    test::EnvironmentGuard home("HOME", c.home);
    EXPECT_EQ(ChooseSaveFolder(c.option, "demo"), fs::path(c.expected)) << c.name;
  }
}

// Two separate directories stand for the user's data home and the game's folder, so a copy from
// one to the other can be told from a file left in place.
class PreparedFolder : public ::testing::Test {
 protected:
  // Neither "orvane" nor "demo" exists at first, so preparing the folder has to make both levels.
  fs::path Folder() const { return fs::path(data_.Host()) / "orvane" / "demo"; }
  test::TempDirectory data_, game_;
};

TEST_F(PreparedFolder, IsMadeForTheUserAloneAndTakesACopyOfTheOldSavesOnce) {
  game_.Write("SAVE00.DAT", "system");
  game_.Write("SAVE03.DAT", "slot two");
  game_.Write("SAVE11.DAT", "not a save");
  ASSERT_TRUE(PrepareSaveFolder(Folder(), game_.Host()));
  // The mask drops bits such as set-group-id that a parent folder may pass on, and leaves the nine
  // access bits to compare with 0700.
  EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(Folder() / "SAVE00.DAT"));
  EXPECT_TRUE(fs::exists(Folder() / "SAVE03.DAT"));
  EXPECT_FALSE(fs::exists(Folder() / "SAVE11.DAT"));
  EXPECT_TRUE(fs::exists(game_.Host("SAVE03.DAT"))) << "copied, never moved";

  // Later starts copy nothing: the folder's own saves are newer.
  game_.Write("SAVE05.DAT", "later");
  ASSERT_TRUE(PrepareSaveFolder(Folder(), game_.Host()));
  EXPECT_FALSE(fs::exists(Folder() / "SAVE05.DAT"));
}

TEST_F(PreparedFolder, AFolderThatCannotBeMadeIsSaid) {
  // A plain file takes the name of the parent folder, so "demo" can't be made below it. The
  // failure has to come back as false, not as an exception.
  data_.Write("orvane", "a file where the folder should be");
  EXPECT_FALSE(PrepareSaveFolder(Folder(), game_.Host()));
}

TEST(SaveFolder, TheEngineNamesAHostFolderOnDriveC) {
  EXPECT_EQ(EnginePath("/home/u/.local/share/orvane/demo"), "C:\\home\\u\\.local\\share\\orvane\\demo");
}

// The program's own start: saves go to the user's folder; the game's folder,
// which may be read-only, gets nothing.
class UserSaveFolder : public modetest::ModeProgram {
 protected:
  // The options are set in the constructor because they must be in place before Run starts the
  // program, which picks its save folder from them.
  UserSaveFolder() {
    LaunchOptions options;
    options.userFolders = true;
    SetLaunchOptions(options);
  }
  // The options and the save directory outlive the fixture, so both are cleared to keep later
  // tests from saving into a removed folder.
  ~UserSaveFolder() override {
    SetLaunchOptions({});
    SetSaveDirectory("");
  }
  test::TempDirectory data_;
  // Declared after data_ because it is built from that path. Members are destroyed in reverse, so
  // the variable is restored while the directory object still exists.
  test::EnvironmentGuard dataHome_{"XDG_DATA_HOME", data_.Host()};
};

TEST_F(UserSaveFolder, TheProgramSavesAndLoadsThereAndLeavesTheGameFolderAlone) {
  // The file number is one above the slot: slot 2 is SAVE03.DAT and slot 4 is SAVE05.DAT. This old
  // save is the raw bytes of a StoryState, put in the game's folder before the start so that the
  // program copies it over.
  auto old = std::make_unique<StoryState>();
  old->statement = 77;
  directory_.Write("SAVE03.DAT", std::string(reinterpret_cast<const char*>(old.get()), sizeof *old));
  std::uint32_t loaded = 0;
  Run(
      [&](CMainScenario&) {
        auto story = std::make_unique<StoryState>();
        story->statement = 5;
        EXPECT_EQ(WriteSlot(*story, 4), kGameBlockSize);
        auto back = std::make_unique<StoryState>();
        // If the read fails, loaded stays 0 and the comparison with 77 at the end fails.
        if (ReadSlot(*back, 2) == 1) loaded = back->statement;
      },
      [] {});
  const fs::path folder = fs::path(data_.Host()) / "orvane" / "game_tests";
  EXPECT_TRUE(fs::exists(folder / "SAVE05.DAT"));
  EXPECT_FALSE(fs::exists(directory_.Host("SAVE05.DAT")));
  EXPECT_EQ(loaded, 77u) << "the earlier version's slot, copied over";
}

}  // namespace
