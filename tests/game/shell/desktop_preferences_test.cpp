// The full-screen state kept between runs: read where the command line names
// none, written at the program's normal end as the frame was when it closed.
#include "game/shell/desktop_preferences.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/shell/profile_location.h"
#include "game/shell/save_folder.h"
#include "support/temp_directory.h"

namespace {

constexpr const char* kKey = "[HKEY_CURRENT_USER\\Software\\Orvane]\n";

struct StartCase {
  const char* label;
  const char* values;               // the preferences key's lines; null: no registry file
  std::optional<bool> commandLine;  // --fullscreen / --window
  std::optional<bool> expected;
};

class RememberedFullScreen : public ::testing::TestWithParam<StartCase> {
 protected:
  test::TempDirectory dir;
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
};

TEST_P(RememberedFullScreen, FirstStateOfTheFrame) {
  const StartCase& c = GetParam();
  if (c.values) dir.Write("orvane/registry", std::string(kKey) + c.values);
  LaunchOptions options;
  options.fullScreen = c.commandLine;
  options.windowScale = 2;
  const LaunchOptions started = WithRememberedFullScreen(options);
  EXPECT_EQ(started.fullScreen, c.expected);
  EXPECT_EQ(started.windowScale, 2) << "other options pass as they are";
}

INSTANTIATE_TEST_SUITE_P(
    Values, RememberedFullScreen,
    ::testing::Values(StartCase{"NothingKept", nullptr, std::nullopt, std::nullopt},
                      StartCase{"LeftInFullScreen", "\"FullScreen\"=dword:00000001\n", std::nullopt, true},
                      StartCase{"LeftInAWindow", "\"FullScreen\"=dword:00000000\n", std::nullopt, false},
                      StartCase{"WindowOptionWins", "\"FullScreen\"=dword:00000001\n", false, false},
                      StartCase{"FullScreenOptionWins", "\"FullScreen\"=dword:00000000\n", true, true},
                      StartCase{"OtherNumberIsIgnored", "\"FullScreen\"=dword:00000002\n", std::nullopt, std::nullopt},
                      StartCase{"StringIsIgnored", "\"FullScreen\"=\"1\"\n", std::nullopt, std::nullopt},
                      StartCase{"OtherValuesOnly", "\"AutoSpeed\"=dword:00000001\n", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last close before the end counts (a close the story declined may come
// before it); an end with no close writes nothing; the game's own values stay.
TEST(RememberFullScreen, TheLastCloseIsKept) {
  {
    // Programs run earlier in this process closed frames: their note goes elsewhere.
    test::TempDirectory earlier;
    test::EnvironmentGuard elsewhere{"XDG_CONFIG_HOME", earlier.Host()};
    RememberFullScreen();
  }
  test::TempDirectory dir;
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
  const std::string file = dir.Write("orvane/registry", std::string(kKey) + "\"AutoSpeed\"=dword:00000003\n");

  RememberFullScreen();
  EXPECT_EQ(Contents(file), std::string(kKey) + "\"AutoSpeed\"=dword:00000003\n") << "no frame closed";

  NoteFullScreenAtClose(false);
  NoteFullScreenAtClose(true);
  RememberFullScreen();
  EXPECT_EQ(WithRememberedFullScreen({}).fullScreen, true);
  EXPECT_NE(Contents(file).find("\"AutoSpeed\"=dword:00000003"), std::string::npos);

  NoteFullScreenAtClose(false);
  RememberFullScreen();
  EXPECT_EQ(WithRememberedFullScreen({}).fullScreen, false);
  const std::string kept = Contents(file);
  RememberFullScreen();
  EXPECT_EQ(Contents(file), kept) << "a note is written once";
}

// The folder the title's files (the profile, the window's picture) are taken
// from: the --game folder over one beside the program.
TEST(TitleFolder, WhereTheProfileIsFound) {
  test::TempDirectory dir;
  dir.Write("program/orvane.ini", "[SCENARIO]\n");
  dir.Write("title/orvane.ini", "[SCENARIO]\n");
  const std::string program = dir.Engine("program/orvane");
  EXPECT_EQ(TitleFolder(program.c_str()), dir.Engine("program"));
  LaunchOptions options;
  options.gameDirectory = dir.Host("title");
  SetLaunchOptions(options);
  EXPECT_EQ(TitleFolder(program.c_str()), EnginePath(dir.Host("title")));
  SetLaunchOptions({});
  std::filesystem::remove(dir.Host("program/orvane.ini"));
  const std::string elsewhere = TitleFolder(program.c_str());
  EXPECT_NE(elsewhere, dir.Engine("program")) << "no profile beside the program";
}

}  // namespace
