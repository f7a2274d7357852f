// The shell: a program's icon from the picture beside it, and starting programs.
#include <sys/stat.h>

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
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> bytes(54 + stride * height);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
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
  EXPECT_EQ(picture->pixels[1 * 3 + 2], 0xFF020001u) << "top-down, opaque";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 1), nullptr) << "one icon only";
}

TEST(ExtractIcon, ABrokenPictureGivesNoIcon) {
  test::TempDirectory directory;
  std::vector<unsigned char> bytes = Bmp(16, 16);
  for (std::size_t cut : {std::size_t{10}, std::size_t{60}, bytes.size() - 1}) {
    directory.Write("program.bmp", std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 0), nullptr) << cut << " bytes";
  }
  std::vector<unsigned char> huge = Bmp(1, 1);
  huge[18] = 0xFF;
  huge[19] = 0xFF;  // 65535 pixels wide, claimed
  directory.Write("program.bmp", huge);
  EXPECT_EQ(ExtractIconA(nullptr, directory.Engine("program").c_str(), 0), nullptr);
}

TEST(ShellExecute, OpenStartsAProgramWithItsParameters) {
  test::TempDirectory directory;
  const std::string script = directory.Write("started.sh", "#!/bin/sh\ntouch \"$1\"\n");
  chmod(script.c_str(), 0755);
  const std::string marker = directory.Host("marker");
  const std::string parameters = "\"" + marker + "\"";
  const std::string file = directory.Engine("started.sh");
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.lpVerb = "open";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = SW_SHOW;
  ASSERT_TRUE(ShellExecuteExA(&info));
  EXPECT_GT(reinterpret_cast<UINT_PTR>(info.hInstApp), 32u);
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) Sleep(10);
  EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST(ShellExecute, AMissingFileFails) {
  test::TempDirectory directory;
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  const std::string missing = directory.Engine("missing.exe");
  info.lpFile = missing.c_str();
  EXPECT_FALSE(ShellExecuteExA(&info));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(info.hInstApp), static_cast<UINT_PTR>(SE_ERR_FNF));
}

}  // namespace
