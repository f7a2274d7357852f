// A BITMAPINFO with room for 256 colours: the header and colour table of every
// picture the engine holds.
#pragma once

#include <windows.h>

namespace VRN {

class CBitmapInfo {
 public:
  CBitmapInfo();
  CBitmapInfo(const CBitmapInfo&) = delete;
  CBitmapInfo& operator=(const CBitmapInfo&) = delete;
  virtual ~CBitmapInfo() = default;

  // Copies colour-table entries first... of source; returns the number copied.
  virtual int CopyColors(const CBitmapInfo* source, int first, int count);

  // Writes the header (rows bottom-up) and a grey colour table; 1 when valid.
  int Init(int width, int height, int bitCount);
  // Uses a header held elsewhere; the own header is reset and kept unused.
  void Attach(BITMAPINFO* external);
  int IsValid() const;
  int GetColorCount() const;

  LONG GetWidth() const { return header->bmiHeader.biWidth; }
  // Rows, whatever their storage order.
  LONG GetHeight() const;
  int GetBitCount() const { return header->bmiHeader.biBitCount; }
  RGBQUAD* GetColors() const { return reinterpret_cast<RGBQUAD*>(&header->bmiHeader + 1); }
  // The picture's origin inside its parent, kept in the resolution fields.
  POINT GetPlacement() const;
  void SetPlacement(LONG x, LONG y);

  int ownsHeader;
  BITMAPINFO* header;
  struct Storage {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } storage;

 protected:
  // Points header at the own storage and empties it.
  void ResetHeader();
};

}  // namespace VRN
