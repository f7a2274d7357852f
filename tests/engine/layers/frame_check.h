// Checks a composed frame against a reference checksum. On a mismatch the frame
// is written as a .bmp file into a temporary directory and its path is part of
// the failure message, so that a person can look at what was drawn.
//
//   EXPECT_TRUE(FrameMatches(*viewport.GetImage(), 0x1234abcd5678ef90u, "masked_character"));
//
// The checksum covers the picture's rows top row first, without row padding,
// and the colour table of an 8-bit picture is not part of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/dib_bitmap.h"

namespace VRN::testing_support {

// FNV-1a over the pixel bytes, row by row in top-down order.
inline std::uint64_t FrameChecksum(const CDIBitmap& frame) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  if (!frame.IsValid()) return hash;
  const std::size_t rowBytes = static_cast<std::size_t>(frame.GetWidth()) * frame.GetBitCount() / 8;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const BYTE* row = frame.GetPixelAddress(0, y);
    for (std::size_t i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 0x100000001b3u;
  }
  return hash;
}

// Writes the frame as a BMP file; the path, or an empty string when it could not be written.
inline std::string WriteFrameBitmap(const CDIBitmap& frame, const std::string& name) {
  if (!frame.IsValid()) return {};
  std::error_code error;
  const auto directory = std::filesystem::temp_directory_path(error) / "orvane-frames";
  std::filesystem::create_directories(directory, error);
  const std::string path = (directory / (name + ".bmp")).string();
  BITMAPINFOHEADER header = frame.header->bmiHeader;
  header.biXPelsPerMeter = header.biYPelsPerMeter = 0;  // the placement means nothing to a viewer
  const std::uint32_t colorBytes = static_cast<std::uint32_t>(frame.GetColorCount()) * sizeof(RGBQUAD);
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(frame.GetStride() * frame.GetHeight());
  const std::uint32_t offset = 14 + sizeof header + colorBytes;
  const std::uint32_t fileSize = offset + pixelBytes;
  const BYTE fileHeader[14] = {'B',
                               'M',
                               static_cast<BYTE>(fileSize),
                               static_cast<BYTE>(fileSize >> 8),
                               static_cast<BYTE>(fileSize >> 16),
                               static_cast<BYTE>(fileSize >> 24),
                               0,
                               0,
                               0,
                               0,
                               static_cast<BYTE>(offset),
                               static_cast<BYTE>(offset >> 8),
                               static_cast<BYTE>(offset >> 16),
                               static_cast<BYTE>(offset >> 24)};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(fileHeader), sizeof fileHeader);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(frame.GetColors()), colorBytes);
  out.write(reinterpret_cast<const char*>(frame.bits), pixelBytes);
  return out ? path : std::string();
}

// Success when the frame's checksum is the expected one; otherwise the frame is
// written out and the failure names the actual checksum and the file.
inline ::testing::AssertionResult FrameMatches(const CDIBitmap& frame, std::uint64_t expected,
                                               const std::string& name) {
  const std::uint64_t actual = FrameChecksum(frame);
  if (actual == expected) return ::testing::AssertionSuccess();
  char checksums[80];
  std::snprintf(checksums, sizeof checksums, "0x%016llxu, the reference is 0x%016llxu",
                static_cast<unsigned long long>(actual), static_cast<unsigned long long>(expected));
  const std::string path = WriteFrameBitmap(frame, name);
  return ::testing::AssertionFailure() << "frame \"" << name << "\" has checksum " << checksums << "; the frame is in "
                                       << (path.empty() ? std::string("(could not be written)") : path);
}

}  // namespace VRN::testing_support
