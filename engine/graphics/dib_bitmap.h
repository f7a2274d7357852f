// A DIB whose pixels lie in process memory: 24-bit colour pictures and 8-bit
// masks, with the copies, fills and blends the layers are drawn with. All
// coordinates are top-down picture coordinates whatever the row order.
#pragma once

#include <windows.h>

#include <cstddef>

#include "engine/graphics/bitmap_info.h"
#include "engine/graphics/blend_kernels.h"

namespace VRN {

class CDIBitmap : public CBitmapInfo {
 public:
  CDIBitmap();
  ~CDIBitmap() override;

  // Allocates zeroed pixels for a bottom-up bitmap; 1 when valid afterwards.
  virtual int Create(int width, int height, int bitCount);
  // Decodes a BMP file, a packed DIB or a PSD document of size bytes into this
  // bitmap at (x, y). layer and channel select from a PSD document: a small
  // index, PSD_NONE, or the address of a name (see PsdSelector).
  virtual int LoadImage(int create, const void* image, std::size_t size, INT_PTR layer, INT_PTR channel, int x,
                        int y, int keepPlacement);
  // The same for the file at path, mapped for the time of the call.
  int LoadImageFile(int create, LPCSTR path, INT_PTR layer, INT_PTR channel, int x, int y, int keepPlacement);
  // Releases owned pixels and leaves an empty, invalid bitmap.
  virtual void Destroy();

  int IsValid() const { return CBitmapInfo::IsValid() && bits != nullptr; }
  std::size_t GetStride() const;
  std::size_t GetRowOffset(int y) const;
  BYTE* GetPixelAddress(int x, int y) const;

  int Copy(const CDIBitmap* source, int dx, int dy, int sx, int sy, int width, int height);
  int Fill(int x, int y, int width, int height, COLORREF color);
  // One colour byte (0 blue, 1 green, 2 red) to or from an 8-bit bitmap.
  int CopyChannel(const CDIBitmap* source, int dx, int dy, int sx, int sy, int width, int height, int channel);

  int BlendConstant(const CDIBitmap* backdrop, const CDIBitmap* source, int dx, int dy, int bx, int by, int sx,
                    int sy, int width, int height, BYTE opacity, BlendKernel kernel);
  int BlendMasked(const CDIBitmap* backdrop, const CDIBitmap* source, const CDIBitmap* mask, int dx, int dy, int bx,
                  int by, int sx, int sy, int mx, int my, int width, int height, BYTE opacity, BlendKernel kernel);
  // 8-bit: out = table[row][source byte].
  int MapTableRow(const CDIBitmap* source, int row, const BYTE* table, int dx, int dy, int sx, int sy, int width,
                  int height);
  // 8-bit: out = table[second byte][first byte]; this bitmap may be an input.
  int MapTable2(const CDIBitmap* first, const CDIBitmap* second, const BYTE* table, int dx, int dy, int fx, int fy,
                int sx, int sy, int width, int height);

  int ownsBits;
  BYTE* bits;

 protected:
  void ReleaseBits();

 private:
  std::size_t ownedSize_ = 0;  // the bytes Create took for bits
};

}  // namespace VRN
