// The screenshot key: the pictures folder as the desktop names it, file names
// by the time with a suffix for a second shot in the same second, and F12 or
// Print Screen on the headless display writing a PNG that another decoder reads
// back as exactly the frame, taken away from the windows, failing with one line.
#include "platform/backend/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user/recording_window.h"
#include "support/temp_directory.h"

namespace {

using test::EnvironmentGuard;
using test::TempDirectory;

// Checks screenshots from the choice of folder to the finished file. A table sets the environment
// and the user-dirs file and compares the folder chosen; CreateScreenshotFile is called directly
// for names and errors; and a fixture presents a frame on the shared headless display, injects
// keys and examines what was written. Those key tests call AwaitScreenshots before they look at
// files or at stderr, as the saving may still be going on when the key call returns. Reading a PNG
// back needs ImageMagick's convert on the path.
struct FolderCase {
  const char* name;
  // Unset and empty are separate cases, though both fall through to the file.
  std::optional<std::string> environment;  // XDG_PICTURES_DIR
  // Without a value no file is written at all.
  std::optional<std::string> userDirs;     // the user-dirs.dirs file
  std::string folder;                      // "~" for the home folder
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class ScreenshotFolder : public ::testing::TestWithParam<FolderCase> {
 protected:
  // Comes first because both guards below are built from its path.
  TempDirectory home_;
  EnvironmentGuard homeSetting_{"HOME", home_.Host()};
  // Lies inside the temporary home, so the settings of whoever runs the tests are not read.
  EnvironmentGuard configSetting_{"XDG_CONFIG_HOME", home_.Host("config")};
};

TEST_P(ScreenshotFolder, IsThePicturesFolderTheDesktopNames) {
  EnvironmentGuard pictures("XDG_PICTURES_DIR", GetParam().environment);
  if (GetParam().userDirs) home_.Write("config/user-dirs.dirs", *GetParam().userDirs);
  std::string expected = GetParam().folder;
  // Swaps only the leading "~": with the home /tmp/h, "~/Bilder/orvane" becomes
  // /tmp/h/Bilder/orvane.
  if (expected.rfind("~", 0) == 0) expected = home_.Host() + expected.substr(1);
  EXPECT_EQ(backend::ScreenshotFolder(), expected);
}

// The order shown is environment, then file, then Pictures in the home folder; a relative path is
// passed over at either stage. The binary row gives its length because the text starts with a zero
// byte, where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Settings, ScreenshotFolder,
    ::testing::Values(
        FolderCase{"FromTheEnvironment", "/srv/shots", "XDG_PICTURES_DIR=\"$HOME/Ignored\"\n", "/srv/shots/orvane"},
        FolderCase{"FromTheEnvironmentUnderHome", "$HOME/Bilder", std::nullopt, "~/Bilder/orvane"},
        FolderCase{"ATrailingSlashIsDropped", "/srv/shots/", std::nullopt, "/srv/shots/orvane"},
        FolderCase{"ARelativeEnvironmentFallsToTheFile", "Bilder", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
                   "~/Fotos/orvane"},
        FolderCase{"AnEmptyEnvironmentFallsToTheFile", "", "XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics/orvane"},
        FolderCase{"FromTheFile", std::nullopt,
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
                   "~/Images/orvane"},
        FolderCase{"TheFilesLastLineCounts", std::nullopt,
                   "XDG_PICTURES_DIR=\"$HOME/First\"\n  XDG_PICTURES_DIR=\"$HOME/Second\"\n", "~/Second/orvane"},
        FolderCase{"EscapesInTheFile", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n",
                   "~/My \"Pics\"/orvane"},
        FolderCase{"CommentedOutInTheFile", std::nullopt, "#XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "~/Pictures/orvane"},
        FolderCase{"AnUnclosedQuoteIsIgnored", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Fotos\n", "~/Pictures/orvane"},
        FolderCase{"ARelativePathInTheFileIsIgnored", std::nullopt, "XDG_PICTURES_DIR=\"Fotos\"\n",
                   "~/Pictures/orvane"},
        FolderCase{"HOMEMustEndTheWord", std::nullopt, "XDG_PICTURES_DIR=\"$HOMEY/Fotos\"\n", "~/Pictures/orvane"},
        FolderCase{"BinaryNoiseInTheFileIsIgnored", std::nullopt, std::string("\x00\xff\x89PNG\n=\"\"\\", 12),
                   "~/Pictures/orvane"},
        FolderCase{"NothingSet", std::nullopt, std::nullopt, "~/Pictures/orvane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenshotFiles, AreNamedByTheLocalTimeWithASuffixForTheSameSecond) {
  TempDirectory folder;
  std::vector<std::string> names;
  {
    // In POSIX notation JST-9 is nine hours ahead of UTC. Second 86399 is 23:59:59 UTC on 1
    // January 1970, hence 08:59:59 on the 2nd in the names.
    EnvironmentGuard zone("TZ", "JST-9");
    // Makes the C library take over the changed TZ.
    tzset();
    for (int shot = 0; shot < 3; ++shot) {
      std::string path;
      // Returns an open descriptor, which the caller has to close, and fills in the path chosen.
      const int fd = backend::CreateScreenshotFile(folder.Host(), 86399, path);
      ASSERT_GE(fd, 0) << path;
      close(fd);
      names.push_back(std::filesystem::path(path).filename().string());
      EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder.Host());
    }
    std::string path;
    // One second later the name is free again, so it carries no suffix.
    const int fd = backend::CreateScreenshotFile(folder.Host(), 86400, path);
    ASSERT_GE(fd, 0);
    close(fd);
    names.push_back(std::filesystem::path(path).filename().string());
  }
  // The guard has gone out of scope by now; this second call drops the test's zone for the tests
  // that follow.
  tzset();
  EXPECT_EQ(names, (std::vector<std::string>{"orvane-19700102-085959.png", "orvane-19700102-085959-2.png",
                                             "orvane-19700102-085959-3.png", "orvane-19700102-090000.png"}));
}

TEST(ScreenshotFiles, AreNotMadeInAFolderThatIsMissing) {
  TempDirectory folder;
  std::string path;
  EXPECT_EQ(backend::CreateScreenshotFile(folder.Host("missing"), 0, path), -1);
  // The reason for the failure is left in errno. The function does not make the folder itself.
  EXPECT_EQ(errno, ENOENT);
}

// A PNG read back by ImageMagick as 8-bit RGB, three bytes a pixel.
std::vector<unsigned char> DecodeRgb(const std::string& path) {
  // The "PNG:" prefix fixes the decoder whatever the file's name. The path stands in single
  // quotes, so it must not contain one.
  const std::string command = "convert 'PNG:" + path + "' -depth 8 RGB:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  // An empty result stands for failure. No frame in these tests is empty, so the comparison then
  // fails.
  if (!pipe) return {};
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
    bytes.insert(bytes.end(), buffer, buffer + got);
  pclose(pipe);
  return bytes;
}

// A pixel is 0xRRGGBB with the top byte ignored: 0x123456 gives the bytes 0x12, 0x34, 0x56.
std::vector<unsigned char> RgbOf(const std::vector<std::uint32_t>& frame) {
  std::vector<unsigned char> rgb;
  for (const std::uint32_t p : frame)
    rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                           static_cast<unsigned char>(p)});
  return rgb;
}

// Every channel value at every neighbour step, so a wrong filter or byte order shows.
std::vector<std::uint32_t> Pattern(int width, int height) {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * height);
  // Rows follow each other without padding. At x = 1, y = 2 red is 37 + 2 = 39, green 22 and blue
  // 1 ^ 2 = 3, which makes 0x271603.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      frame[static_cast<std::size_t>(y) * width + x] = (static_cast<std::uint32_t>(x * 37 + y) & 0xFF) << 16 |
                                                       (static_cast<std::uint32_t>(y * 11) & 0xFF) << 8 |
                                                       (static_cast<std::uint32_t>(x ^ y) & 0xFF);
  return frame;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code given, a missing folder yields an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) files.push_back(entry.path().string());
  // The order of a directory listing is unspecified, so it is sorted before it is compared.
  std::sort(files.begin(), files.end());
  return files;
}

class ScreenshotKey : public ::testing::Test {
 protected:
  backend::headless::HeadlessBackend& display_ = backend::headless::Instance();
  TempDirectory pictures_;
  // "shots" does not exist yet, so saving has to create both it and the folder below it.
  EnvironmentGuard picturesSetting_{"XDG_PICTURES_DIR", pictures_.Host("shots")};
  const std::string folder_ = pictures_.Host("shots/orvane");
};

TEST_F(ScreenshotKey, WritesThePresentedFrameAsAPngOfExactlyItsPixels) {
  const backend::SurfaceId surface = display_.CreateSurface(RECT{0, 0, 640, 480}, "shot");
  display_.SetSurfaceState(surface, backend::SurfaceState::Shown);
  const std::vector<std::uint32_t> frame = Pattern(640, 480);
  display_.Present(surface, frame.data(), 640, 480);

  // Both presses may fall into the same second; the suffix then keeps the second file from
  // replacing the first.
  for (const int key : {VK_F12, backend::kPrintScreenKey}) {
    display_.InjectKey(key, true);
    display_.InjectKey(key, false);
  }
  backend::AwaitScreenshots();
  display_.DestroySurface(surface);

  const std::vector<std::string> files = FilesIn(folder_);
  ASSERT_EQ(files.size(), 2u) << "one file a press, none a release";
  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    EXPECT_EQ(name.rfind("orvane-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
    EXPECT_EQ(DecodeRgb(file), RgbOf(frame)) << name;
  }
  struct stat info {};
  ASSERT_EQ(stat(folder_.c_str(), &info), 0);
  // The mask removes the file type and keeps the permission bits, including the set-id and sticky
  // ones.
  EXPECT_EQ(info.st_mode & 07777, 0700u) << "the folder is the user's alone";
}

TEST_F(ScreenshotKey, OddSizesEncodeExactly) {
  // A single pixel, a tiny frame and a wide one: 641 pixels make rows of 1923 bytes, not a
  // multiple of four, so any padding slipped into a row would shift the picture.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{641, 7}}) {
    const std::vector<std::uint32_t> frame = Pattern(width, height);
    const std::vector<unsigned char> png = backend::EncodePng(frame.data(), width, height);
    const std::string path = pictures_.Write("odd-" + std::to_string(width) + ".png", png);
    EXPECT_EQ(DecodeRgb(path), RgbOf(frame)) << width << " x " << height;
  }
}

TEST_F(ScreenshotKey, IsTakenAwayFromTheWindows) {
  testing_support::RecordingClass windows;
  const HWND frame = windows.Create();
  ShowWindow(frame, SW_SHOW);
  testing_support::Pump();
  // Forgets the messages from creating and showing the window, so only those of the keys remain.
  windows.Clear();
  // 'A' is the counter-check: it must arrive, or an empty list would prove nothing about the other
  // two.
  for (const int key : {VK_F12, backend::kPrintScreenKey, static_cast<int>('A')}) {
    display_.InjectKey(key, true);
    display_.InjectKey(key, false);
  }
  testing_support::Pump();
  backend::AwaitScreenshots();
  std::vector<WPARAM> keys;
  for (const UINT message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP})
    for (const auto& seen : windows.Seen(message)) keys.push_back(seen.wParam);
  // One key-down and one key-up of 'A'.
  EXPECT_EQ(keys, (std::vector<WPARAM>{'A', 'A'}));
  // The high bit means "down now"; F12 must not be left looking held.
  EXPECT_FALSE(GetAsyncKeyState(VK_F12) & 0x8000);
}

TEST_F(ScreenshotKey, FailsWithOneLineAndNothingElse) {
  // A plain file stands where the pictures folder should be, so no folder can be made below it.
  const std::string blocker = pictures_.Write("file", "not a folder");
  EnvironmentGuard pictures("XDG_PICTURES_DIR", blocker);
  const backend::SurfaceId surface = display_.CreateSurface(RECT{0, 0, 4, 4}, "shot");
  display_.SetSurfaceState(surface, backend::SurfaceState::Shown);
  const std::vector<std::uint32_t> frame = Pattern(4, 4);
  display_.Present(surface, frame.data(), 4, 4);
  ::testing::internal::CaptureStderr();
  display_.InjectKey(VK_F12, true);
  display_.InjectKey(VK_F12, false);
  // Has to come before the capture ends, or the line could be written too late to be caught.
  backend::AwaitScreenshots();
  const std::string said = ::testing::internal::GetCapturedStderr();
  display_.DestroySurface(surface);
  // Only the beginning is compared; the system's reason after the colon may vary.
  EXPECT_EQ(said.rfind("orvane: screenshot not saved: " + blocker + "/orvane: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(FilesIn(pictures_.Host()), (std::vector<std::string>{blocker})) << "nothing made";
}

}  // namespace
