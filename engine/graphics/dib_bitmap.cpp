/*
 * Allocates and releases the pixels of a bitmap and turns top-down coordinates into addresses.
 * GetPixelAddress builds on GetRowOffset, which builds on GetStride, so all three need an
 * initialised header.
 */
#include "engine/graphics/dib_bitmap.h"

#include "engine/graphics/picture_memory.h"

namespace VRN {

CDIBitmap::CDIBitmap() : ownsBits(1), bits(nullptr) {}

CDIBitmap::~CDIBitmap() { ReleaseBits(); }

void CDIBitmap::ReleaseBits() {
  if (ownsBits && bits) picture_memory::Give(bits, ownedSize_);
  ownsBits = 1;
  bits = nullptr;
  ownedSize_ = 0;
}

void CDIBitmap::Destroy() {
  ReleaseBits();
  ResetHeader();
}

int CDIBitmap::Create(int width, int height, int bitCount) {
  // The qualified call keeps a derived class's Destroy from running here.
  CDIBitmap::Destroy();
  if (Init(width, height, bitCount) && width > 0) {
    const std::size_t size = GetStride() * static_cast<std::size_t>(GetHeight());
    bits = picture_memory::Take(size);
    ownedSize_ = bits ? size : 0;
  }
  if (IsValid()) return 1;
  ResetHeader();
  return 0;
}

std::size_t CDIBitmap::GetStride() const {
  const BITMAPINFOHEADER& h = header->bmiHeader;
  // Rows are padded to four bytes: 5 pixels of 24 bits give (120 + 31) / 32 × 4 = 16.
  return (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
}

std::size_t CDIBitmap::GetRowOffset(int y) const {
  const LONG height = header->bmiHeader.biHeight;
  // A positive height means bottom-up rows: with 10 rows, y = 0 is stored as row 9.
  const std::size_t row = height > 0 ? static_cast<std::size_t>(height - y - 1) : static_cast<std::size_t>(y);
  return row * GetStride();
}

BYTE* CDIBitmap::GetPixelAddress(int x, int y) const {
  return bits + GetRowOffset(y) + static_cast<std::size_t>(x) * GetBitCount() / 8;
}

}  // namespace VRN
