// The command line: each option and each bad value, what is printed where, and
// the exit code of an option that ends the program at once.
#include "game/shell/launch_options.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace {

// Keeps what the parser returned together with the text it printed, so a test can check the
// streams after Parse has dropped them.
struct Outcome {
  ParsedCommandLine parsed;
  std::string out, errors;
};

// Puts the program's name in front as argv[0], so a test lists only the words after it. The two
// texts start empty and are filled from the streams once the parser has written to them.
Outcome Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "orvane");
  std::ostringstream out, errors;
  Outcome outcome{ParseCommandLine(static_cast<int>(words.size()), words.data(), out, errors), {}, {}};
  outcome.out = out.str();
  outcome.errors = errors.str();
  return outcome;
}

TEST(LaunchOptions, EachOptionSetsWhatItNames) {
  const Outcome none = Parse({});
  EXPECT_FALSE(none.parsed.exitCode);
  // Tests that the optional holds nothing. A stored false would pass a plain comparison with false
  // but means something else: --window was given.
  EXPECT_FALSE(none.parsed.options.fullScreen);
  EXPECT_TRUE(none.parsed.options.userFolders) << "the program itself keeps saves in the user's folder";

  EXPECT_EQ(none.parsed.options.windowScale, 0) << "no scale: the desktop's fit";

  // The game folder has to exist, as the /no/such/folder case below shows, so the root is named
  // here. The save folder is only a name at this point and nothing creates it.
  const Outcome all = Parse({"--fullscreen", "--game", "/", "--save-dir", "saves", "--scale", "3", "/play"});
  EXPECT_FALSE(all.parsed.exitCode);
  EXPECT_EQ(all.parsed.options.fullScreen, true);
  EXPECT_EQ(all.parsed.options.gameDirectory, "/");
  EXPECT_EQ(all.parsed.options.saveDirectory, "saves");
  EXPECT_EQ(all.parsed.options.windowScale, 3);
  EXPECT_EQ(all.parsed.options.passedOn, "/play") << "a medium's word passes on";
  EXPECT_TRUE(all.out.empty() && all.errors.empty());

  EXPECT_EQ(Parse({"--fullscreen", "--window"}).parsed.options.fullScreen, false) << "the last one counts";
}

TEST(LaunchOptions, HelpAndVersionPrintAndEndWithZero) {
  for (const char* word : {"--help", "--version"}) {
    // The bad option after the word would end with 2 if it were read. Code 0 and an empty error
    // text show that parsing stops at --help or --version.
    const Outcome outcome = Parse({"--window", word, "--bogus"});
    EXPECT_EQ(outcome.parsed.exitCode, 0) << word;
    EXPECT_TRUE(outcome.errors.empty()) << word;
    EXPECT_NE(outcome.out.find("orvane"), std::string::npos) << word;
  }
  const std::string help = Parse({"--help"}).out;
  for (const char* part : {"--fullscreen", "--window", "--game", "--save-dir", "--scale", "--version", "Alt+Enter", "F11",
                           "XDG_DATA_HOME"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// One command line that must be refused, with the text its error line has to contain.
struct BadCase {
  std::vector<const char*> words;
  const char* named;  // in the one line before the usage
};

TEST(LaunchOptions, ABadOptionOrValueIsNamedWithTheUsageAndEndsWithTwo) {
  // Scales 3 and 4 are accepted in the other tests, while 0, 9 and 12 are out of range and 2.5 is
  // no whole number. "-2" must be reported as the scale's value, in quotes, and not as an unknown
  // option.
  const BadCase cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-x"}, "-x"},
      {{"--game"}, "--game"},
      {{"--save-dir"}, "--save-dir"},
      {{"--game", ""}, "--game"},
      {{"--game", "/no/such/folder"}, "/no/such/folder"},
      {{"--fullscreen", "--help=1"}, "--help=1"},
      {{"--scale"}, "--scale"},
      {{"--scale", ""}, "--scale"},
      {{"--scale", "0"}, "\"0\""},
      {{"--scale", "9"}, "\"9\""},
      {{"--scale", "2.5"}, "\"2.5\""},
      {{"--scale", "-2"}, "\"-2\""},
      {{"--scale", "12"}, "\"12\""},
  };
  for (const BadCase& c : cases) {
    const Outcome outcome = Parse(c.words);
    EXPECT_EQ(outcome.parsed.exitCode, 2) << c.named;
    EXPECT_TRUE(outcome.out.empty()) << c.named;
    // Only the first line is searched, because the usage below it lists the valid options and
    // would match "--game" in any case. Without a line break, find gives npos and substr takes the
    // whole text.
    const std::string firstLine = outcome.errors.substr(0, outcome.errors.find('\n'));
    EXPECT_NE(firstLine.find(c.named), std::string::npos) << firstLine;
    EXPECT_NE(outcome.errors.find("Usage:"), std::string::npos) << c.named;
  }
}

// The scale reaches the layers under the program as a variable they read.
TEST(LaunchOptions, AScaleIsHandedOnThroughTheEnvironment) {
  // The variable may come from the shell that started the tests, and the null check below would
  // then fail.
  unsetenv("ORVANE_WINDOW_SCALE");
  SetLaunchOptions(Parse({}).parsed.options);
  EXPECT_EQ(std::getenv("ORVANE_WINDOW_SCALE"), nullptr) << "no option: the backend picks";
  SetLaunchOptions(Parse({"--scale", "4"}).parsed.options);
  // The pointer leads into the environment itself, so it is read before the variable is removed.
  const char* scale = std::getenv("ORVANE_WINDOW_SCALE");
  ASSERT_NE(scale, nullptr);
  EXPECT_STREQ(scale, "4");
  unsetenv("ORVANE_WINDOW_SCALE");
  // The options are shared by the whole process, so the scale of 4 is taken back before another
  // test runs.
  SetLaunchOptions(LaunchOptions{});
}

// The real program: a bad option ends it before it makes anything, a window,
// a socket or a folder.
TEST(LaunchOptions, TheProgramEndsOnABadOptionBeforeMakingAnything) {
  test::TempDirectory home;
  // The working directory, HOME, the data folder and the runtime folder all point to the same
  // empty directory, so a file, folder or socket made in one of them shows up in the single check
  // at the end.
  const std::string command = "cd " + home.Host() + " && HOME=" + home.Host() + " XDG_DATA_HOME=" + home.Host() +
                              " XDG_RUNTIME_DIR=" + home.Host() + " ORVANE_BACKEND=headless " ORVANE_PROGRAM
                              " --bogus 2>/dev/null";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code. The code can be taken from it only if the
  // program ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_TRUE(std::filesystem::is_empty(home.Host()));
}

}  // namespace
