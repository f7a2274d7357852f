/*
 * Ties a GDI DIB section, the DC it is selected into and the inherited pixel pointer into one
 * lifetime. Create releases the old set, builds the header and DC, then the section, and undoes
 * everything if a step fails.
 */
#include "engine/graphics/dib_section.h"

#include <algorithm>

namespace VRN {

CDIBSection::~CDIBSection() { Release(); }

// The DC goes first so that the bitmap is no longer selected when it is deleted.
void CDIBSection::Release() {
  CDC::Delete();
  if (ownsBitmap && hbitmap) DeleteObject(hbitmap);
  ownsBitmap = 1;
  hbitmap = nullptr;
  ReleaseBits();
}

void CDIBSection::Destroy() {
  Release();
  ResetHeader();
}

int CDIBSection::Create(int width, int height, int bitCount) {
  CDIBSection::Destroy();
  if (Init(width, height, bitCount)) {
    CreateCompatible(nullptr);
    void* pixels = nullptr;
    hbitmap = CreateDIBSection(hdc, header, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (hbitmap) {
      // The section owns these pixels, so ReleaseBits must just forget the pointer and not hand it
      // to picture_memory.
      ownsBits = 0;
      bits = static_cast<BYTE*>(pixels);
      SelectObject(hdc, hbitmap);
    }
  }
  if (IsValid()) return 1;
  CDIBSection::Destroy();
  return 0;
}

int CDIBSection::CopyColors(const CBitmapInfo* source, int first, int count) {
  const int copied = CBitmapInfo::CopyColors(source, first, count);
  if (copied == 0) return 0;
  const int n = std::min(copied, GetColorCount() - first);
  // GDI draws with the section's own colour table, which a change to the header doesn't reach.
  if (hdc && n > 0) SetDIBColorTable(hdc, first, n, GetColors() + first);
  return copied;
}

}  // namespace VRN
