#include "engine/graphics/picture_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/dib_bitmap.h"

namespace {

namespace memory = VRN::picture_memory;

bool AllZero(const BYTE* bits, std::size_t size) {
  return std::all_of(bits, bits + size, [](BYTE b) { return b == 0; });
}

TEST(PictureMemory, ABlockComesBackZeroedForTheNextPictureOfItsSize) {
  const std::size_t size = 640 * 480 * 3;
  BYTE* first = memory::Take(size);
  ASSERT_NE(first, nullptr);
  std::memset(first, 0xA5, size);
  memory::Give(first, size);
  // A size within the same pages takes the same block, every byte of it zero again.
  BYTE* second = memory::Take(size - 100);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(AllZero(second, size - 100));
  // Another size is not served from it.
  memory::Give(second, size - 100);
  BYTE* other = memory::Take(size * 2);
  EXPECT_NE(other, first);
  EXPECT_TRUE(AllZero(other, size * 2));
  memory::Give(other, size * 2);
}

TEST(PictureMemory, WhatIsKeptStaysWithinTheLimit) {
  const std::size_t size = std::size_t{3} << 20;
  std::vector<BYTE*> blocks;
  for (std::size_t taken = 0; taken <= 2 * memory::kKeptLimit; taken += size) blocks.push_back(memory::Take(size));
  for (BYTE* bits : blocks) memory::Give(bits, size);
  EXPECT_LE(memory::KeptBytes(), memory::kKeptLimit);
  EXPECT_GT(memory::KeptBytes(), memory::kKeptLimit - size);
}

// A bitmap released and made again at its size gets clean pixels, as a fresh one would.
TEST(PictureMemory, ABitmapMadeAgainStartsBlack) {
  VRN::CDIBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(64, 32, 24));
  bitmap.Fill(0, 0, 64, 32, RGB(200, 100, 50));
  bitmap.Destroy();
  VRN::CDIBitmap again;
  ASSERT_TRUE(again.Create(64, 32, 24));
  EXPECT_TRUE(AllZero(again.bits, again.GetStride() * 32));
}

}  // namespace
