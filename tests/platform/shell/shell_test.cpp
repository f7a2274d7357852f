// The shell: a program's icon from the picture beside it, and starting programs
// and documents.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/user/icons.h"
#include "support/temp_directory.h"

namespace {

// A 24-bit bottom-up BMP whose pixel (x, y) is red x, blue y.
std::vector<unsigned char> Bmp(int width, int height) {
  // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12, a
  // width of 1 takes 4.
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> bytes(54 + stride * height);
  // Writes the value low byte first, as BMP headers require, whatever the byte order of the host.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  // Pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as stored bottom-up.
  put32(22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The last row is stored first. For a 3 by 2 picture, row 1 begins at byte 54 and row 0 at
      // 66. Each pixel is blue, green, red, and green keeps its initial zero.
      unsigned char* p = &bytes[54 + (height - 1 - y) * stride + x * 3];
      p[0] = static_cast<unsigned char>(y);
      p[2] = static_cast<unsigned char>(x);
    }
  return bytes;
}

TEST(ExtractIcon, TheProgramsIconIsThePictureBesideIt) {
  test::TempDirectory directory;
  directory.Write("program", "");
  directory.Write("program.bmp", Bmp(3, 2));
  HICON icon = ExtractIconA(nullptr, directory.Engine("program").c_str(), 0);
  ASSERT_NE(icon, nullptr);
  const auto* picture = win32::user::LookupIcon(icon);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  // Index 5 is the pixel at x 2, y 1, so red is 2 and blue is 1 under full alpha. A picture left
  // upside down would give blue 0 here.
  EXPECT_EQ(picture->pixels[1 * 3 + 2], 0xFF020001u) << "top-down, opaque";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 1), nullptr) << "one icon only";
}

TEST(ExtractIcon, ABrokenPictureGivesNoIcon) {
  test::TempDirectory directory;
  std::vector<unsigned char> bytes = Bmp(16, 16);
  // The cuts end inside the file header, inside the first stored pixel row, and one byte short of
  // the full 822.
  for (std::size_t cut : {std::size_t{10}, std::size_t{60}, bytes.size() - 1}) {
    directory.Write("program.bmp", std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 0), nullptr) << cut << " bytes";
  }
  std::vector<unsigned char> huge = Bmp(1, 1);
  // Bytes 18 and 19 are the low half of the width field. The file still carries the data of a
  // single pixel, so the claimed size cannot be met.
  huge[18] = 0xFF;
  huge[19] = 0xFF;  // 65535 pixels wide, claimed
  directory.Write("program.bmp", huge);
  EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 0), nullptr);
}

// What "open" did with a file: the started process says so on a pipe (the
// descriptor in REPORT_FD), a program with its arguments, the desktop's opener
// (a stand-in on PATH) with the file it was given.
constexpr char kProgram[] = "#!/bin/sh\nprintf 'ran:%s|' \"$@\" >>\"/dev/fd/$REPORT_FD\"\n";
// Prints its first argument once, with no bar. The program script's printf instead repeats its
// format for each argument, and with no arguments prints it once with an empty string, hence the
// expected "ran:|".
constexpr char kOpener[] = "#!/bin/sh\nprintf 'opened:%s' \"$1\" >>\"/dev/fd/$REPORT_FD\"\n";

struct StartCase {
  const char* name;
  const char* file;     // engine path inside the directory
  const char* content;  // null: there is no such file
  mode_t mode;
  const char* parameters;
  bool opener;  // whether the desktop has an opener on PATH
  // Follows the ShellExecute convention: a value above 32 means success, and 32 or less is the
  // error code.
  UINT_PTR result;
  DWORD error;        // the last error of a failure
  const char* heard;  // what was started said; "@" stands for the file's host path
};

class ShellStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ShellStart, OpenStartsProgramsByExtensionAndHandsDocumentsToTheOpener) {
  const StartCase& c = GetParam();
  test::TempDirectory directory;
  const std::string bin = directory.MakeDirectory("bin");
  if (c.opener) chmod(directory.Write("bin/xdg-open", kOpener).c_str(), 0755);
  std::string host = directory.Host(c.file);
  for (char& ch : host) ch = ch == '\\' ? '/' : ch;
  if (c.content) chmod(directory.Write(c.file, c.content).c_str(), c.mode);
  int said[2];
  ASSERT_EQ(pipe2(said, O_CLOEXEC), 0);
  // Only the writing end loses close-on-exec; the reading end stays out of the started process.
  fcntl(said[1], F_SETFD, 0);  // the started process inherits the writing end
  // PATH holds nothing but this directory, so an opener installed on the host cannot be found in
  // the row that has none. The scripts do not depend on PATH to find their shell, because they
  // name /bin/sh in full.
  const test::EnvironmentGuard path("PATH", bin);
  const test::EnvironmentGuard report("REPORT_FD", std::to_string(said[1]));
  const std::string file = directory.Engine(c.file);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.lpVerb = "open";
  info.lpFile = file.c_str();
  info.lpParameters = c.parameters;
  info.nShow = SW_SHOW;
  SetLastError(ERROR_SUCCESS);
  const BOOL started = ShellExecuteExA(&info);
  // Read at once, because the calls that follow could change the last error.
  const DWORD error = GetLastError();
  // Our own writing end must be closed before the loop, or read would never see the end of the
  // pipe and the test would hang.
  close(said[1]);
  std::string heard;
  char buffer[256];
  // Reading to the end also waits for the started process, which holds the pipe open until it
  // exits. When nothing was started, the loop ends at once with an empty string.
  for (ssize_t got; (got = read(said[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<std::size_t>(got));
  close(said[0]);

  EXPECT_EQ(reinterpret_cast<UINT_PTR>(info.hInstApp), c.result);
  EXPECT_EQ(started != FALSE, c.result > 32);
  std::string expected = c.heard;
  if (const std::size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, host);
  EXPECT_EQ(heard, expected);
  // The last error means something only after a failure, so rows that succeed stop here.
  if (c.result > 32) return;
  EXPECT_EQ(error, c.error);
  char text[256];
  EXPECT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                           sizeof text, nullptr),
            0u)
      << "the report has words for it";
}

// The smallest value that counts as success.
constexpr UINT_PTR kStarted = 33;

INSTANTIATE_TEST_SUITE_P(
    Files, ShellStart,
    ::testing::Values(
        StartCase{"AProgramWithItsParameters", "Setup.Exe", kProgram, 0755, "first \"two words\"", true, kStarted, 0,
                  "ran:first|ran:two words|"},
        StartCase{"ABatchFile", "INSTALL.BAT", kProgram, 0755, nullptr, true, kStarted, 0, "ran:|"},
        // A host program has no extension: the installed copy a medium starts.
        StartCase{"AHostProgramWithoutExtension", "orvane", kProgram, 0755, nullptr, true, kStarted, 0, "ran:|"},
        StartCase{"AFileWithoutExtensionThatMayNotRun", "NOTES", "Notes.\n", 0644, nullptr, true, kStarted, 0,
                  "opened:@"},
        StartCase{"AnExecutableReadMeIsADocument", "README.TXT", kProgram, 0755, nullptr, true, kStarted, 0,
                  "opened:@"},
        StartCase{"APlainReadMe", "readme.txt", "Read me.\n", 0644, nullptr, true, kStarted, 0, "opened:@"},
        StartCase{"ADocumentWithoutAnOpener", "README.TXT", "Read me.\n", 0644, nullptr, false, SE_ERR_NOASSOC,
                  ERROR_NO_ASSOCIATION, ""},
        StartCase{"AProgramWithoutTheExecuteBit", "SETUP.EXE", kProgram, 0644, nullptr, true, SE_ERR_ACCESSDENIED,
                  ERROR_ACCESS_DENIED, ""},
        StartCase{"AProgramOfAnotherFormat", "SETUP.EXE", "MZ, not for this system\n", 0755, nullptr, true,
                  ERROR_BAD_FORMAT, ERROR_BAD_FORMAT, ""},
        StartCase{"AMissingProgram", "SETUP.EXE", nullptr, 0, nullptr, true, SE_ERR_FNF, ERROR_FILE_NOT_FOUND, ""},
        StartCase{"AMissingFolder", "REDIST\\SETUP.EXE", nullptr, 0, nullptr, true, SE_ERR_PNF,
                  ERROR_PATH_NOT_FOUND, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
