// Reading Photoshop documents (version 1) in place: a summary, the layer
// records, lookups by name and decoders straight into CDIBitmap pixels. Every
// function is given the document's bytes and their count and checks every
// section, record, channel and run against them; bad input gives false or
// PSD_NONE and nothing is written outside the target bitmap.
#pragma once

#include <windows.h>

#include <cstddef>

#include "engine/graphics/dib_bitmap.h"

namespace VRN {

// Not found as a result; none as a selector (the merged image as a layer, the
// colour channels as a channel).
constexpr SHORT PSD_NONE = -32768;

struct PsdImageInfo {
  WORD colorMode;
  DWORD width;
  DWORD height;
  WORD dibBitCount;      // of a colour decode; 0 = cannot be decoded
  WORD channelBitCount;  // of a single-channel decode
  WORD paletteSize;      // entries PsdLoadPalette provides
  WORD depth;
  WORD channels;
  WORD layerCount;
  bool mergedAlpha;  // the layer count was negative: the first alpha channel is the merged transparency
  WORD targetLayer;
};

struct PsdLayerInfo {
  LONG left;
  LONG top;
  LONG width;
  LONG height;
  WORD channelCount;
  char blendMode[4];
  BYTE opacity;
  BYTE clipping;
  BYTE flags;
  bool transparencyProtected;
  bool hidden;
  bool hasTransparency;
  char name[256];
  WORD clippedCount;  // clipped records directly above a base layer
  WORD groupId;
};

// Called after every decoded row; a non-zero result cancels the decode.
using PsdProgress = int (*)(int rowsDone, int rowsTotal, void* user);

// The image resource block with this id ("8BIM" signature first), or null.
const BYTE* PsdFindResource(const void* data, std::size_t size, WORD id);
bool PsdGetImageInfo(const void* data, std::size_t size, PsdImageInfo* out);
bool PsdGetLayerInfo(const void* data, std::size_t size, PsdLayerInfo* out, int index);
// The lowest layer with this name, or PSD_NONE.
int PsdFindLayer(const void* data, std::size_t size, const char* name);
// The channel number of a named alpha channel (-1 for the merged transparency), or PSD_NONE.
int PsdFindAlphaChannel(const void* data, std::size_t size, const char* name);

bool PsdDecodeImage(const void* data, std::size_t size, CDIBitmap* dib, int x, int y, PsdProgress progress = nullptr,
                    void* user = nullptr);
bool PsdDecodeLayer(const void* data, std::size_t size, CDIBitmap* dib, int index, int x, int y, bool place,
                    PsdProgress progress = nullptr, void* user = nullptr);
// One layer blended over the target's pixels through its transparency and opacity.
bool PsdDecodeLayerMasked(const void* data, std::size_t size, CDIBitmap* dib, int index, int x, int y, bool place);
bool PsdDecodeChannel(const void* data, std::size_t size, CDIBitmap* dib, int index, int channelId, int x, int y,
                      bool place, PsdProgress progress = nullptr, void* user = nullptr);
bool PsdLoadPalette(const void* data, std::size_t size, CBitmapInfo* bitmapInfo);

// The branch of CDIBitmap::LoadImage for PSD documents.
bool PsdLoadImage(const void* data, std::size_t size, CDIBitmap* dib, bool create, INT_PTR layer, INT_PTR channel,
                  int x, int y, bool keepPlacement);

// A layer or channel selector naming a layer or alpha channel.
inline INT_PTR PsdSelector(const char* name) { return reinterpret_cast<INT_PTR>(name); }

}  // namespace VRN
