// The summary, layer records, lookups by name and the palette of a document.
#include <algorithm>
#include <cstring>

#include "engine/files/psd.h"
#include "engine/files/psd_document.h"

namespace VRN {

// Answers questions about a PSD held in memory: where a resource lies, what the document and a
// layer look like, which index a name has, and what palette the colour mode calls for. Every
// lookup opens its own PsdDocument over the caller's bytes, so no state passes between calls and
// they need no order. Layers are reached by walking the records from the bottom up with a cursor.
// A failed lookup gives null, false or PSD_NONE.
const BYTE* PsdFindResource(const void* data, std::size_t size, WORD id) {
  PsdDocument doc;
  PsdSpan block;
  return doc.Open(data, size) && doc.FindResource(id, &block, nullptr) ? block.begin : nullptr;
}

bool PsdGetImageInfo(const void* data, std::size_t size, PsdImageInfo* out) {
  PsdDocument doc;
  if (!out || !doc.Open(data, size)) return false;
  *out = PsdImageInfo{};
  out->colorMode = doc.colorMode;
  out->width = doc.width;
  out->height = doc.height;
  out->dibBitCount = static_cast<WORD>(doc.DibBitCount());
  out->channelBitCount = static_cast<WORD>(doc.ChannelBitCount());
  out->paletteSize = static_cast<WORD>(doc.PaletteSize());
  out->depth = doc.depth;
  out->channels = doc.channels;
  out->layerCount = static_cast<WORD>(doc.layerCount);
  out->mergedAlpha = doc.mergedAlpha;
  PsdSpan target;
  // Without two bytes of this resource, targetLayer keeps its value from the reset above. The
  // bytes are big-endian: 1 then 2 gives 258.
  if (doc.FindResource(1024, nullptr, &target) && target.size >= 2)
    out->targetLayer = static_cast<WORD>(target.begin[0] << 8 | target.begin[1]);
  return true;
}

namespace {

// The record's name as the summary holds it: at most 255 bytes, zero-terminated.
void CopyName(const PsdLayerRecord& record, char (&name)[256]) {
  const std::size_t length = std::min<std::size_t>(record.name.size, sizeof name - 1);
  if (length) std::memcpy(name, record.name.begin, length);
  name[length] = '\0';
}

}  // namespace

bool PsdGetLayerInfo(const void* data, std::size_t size, PsdLayerInfo* out, int index) {
  PsdDocument doc;
  PsdLayerRecord record;
  if (!out || !doc.Open(data, size) || index < 0 || index >= doc.layerCount) return false;
  PsdCursor records = doc.Records();
  // Each read moves the cursor past one record, so after index + 1 reads it stands at the layer
  // above, where the clipping count below goes on.
  for (int i = 0; i <= index; ++i)
    if (!doc.ReadRecord(records, &record)) return false;
  // Must come before the casts to LONG: the sides are 64-bit differences, and this bounds them to
  // 0 to 30000.
  if (!PsdSizeAccepted(record.Width(), record.Height())) return false;
  *out = PsdLayerInfo{};
  out->left = record.left;
  out->top = record.top;
  out->width = static_cast<LONG>(record.Width());
  out->height = static_cast<LONG>(record.Height());
  out->channelCount = record.channelCount;
  std::memcpy(out->blendMode, record.blendKey, 4);
  out->opacity = record.opacity;
  out->clipping = record.clipping;
  out->flags = record.flags;
  out->transparencyProtected = record.flags & 1;
  out->hidden = record.flags & 2;
  for (int i = 0; i < record.channelCount; ++i) out->hasTransparency |= record.Channel(i).id == -1;
  CopyName(record, out->name);
  // A layer with clipping 0 is a base for the clipped layers directly above it. Clipping values 0,
  // 1, 1, 0 from this layer up give 2; an unreadable record ends the count without failing the
  // call.
  if (record.clipping == 0) {
    PsdLayerRecord above;
    for (int i = index + 1; i < doc.layerCount && doc.ReadRecord(records, &above) && above.clipping != 0; ++i)
      ++out->clippedCount;
  }
  PsdSpan groups;
  if (doc.FindResource(1026, nullptr, &groups) && groups.size >= 2 * (static_cast<std::size_t>(index) + 1))
    out->groupId = static_cast<WORD>(groups.begin[2 * index] << 8 | groups.begin[2 * index + 1]);
  return true;
}

int PsdFindLayer(const void* data, std::size_t size, const char* name) {
  PsdDocument doc;
  if (!name || !doc.Open(data, size)) return PSD_NONE;
  // Names are compared over at least 31 bytes, so a long request matches a layer name it begins.
  const std::size_t length = std::max<std::size_t>(std::strlen(name), 31);
  PsdCursor records = doc.Records();
  PsdLayerRecord record;
  char layerName[256];
  for (int i = 0; i < doc.layerCount; ++i) {
    if (!doc.ReadRecord(records, &record)) break;
    // A record of a refused size has no pixels to give, but the walk goes on past it.
    if (!PsdSizeAccepted(record.Width(), record.Height())) continue;
    CopyName(record, layerName);
    // Short names must match to their terminator, so "Sky" does not find "Skyline". Of duplicates
    // the lowest layer wins, and i has counted refused records too, so it fits PsdGetLayerInfo.
    if (std::strncmp(layerName, name, length) == 0) return i;
  }
  return PSD_NONE;
}

int PsdFindAlphaChannel(const void* data, std::size_t size, const char* name) {
  PsdDocument doc;
  PsdSpan names;
  if (!name || !doc.Open(data, size) || !doc.FindResource(1006, nullptr, &names)) return PSD_NONE;
  const std::size_t length = std::strlen(name);
  PsdCursor cursor(names);
  // Entries are numbered by position, from -1 when the document has merged alpha. In mode 3 the
  // results are then -1, 3, 4; without merged alpha they are 3, 4, 5.
  int number = doc.mergedAlpha ? -1 : 0;
  for (int i = 0; i < doc.channels && cursor.Left() > 0; ++i, ++number) {
    const PsdSpan entry = cursor.PascalString(1);
    if (!cursor.Ok()) break;
    if (entry.size != length || std::memcmp(entry.begin, name, length) != 0) continue;
    if (number == -1) return -1;
    const int colorChannels = doc.colorMode == 1 ? 1 : doc.colorMode == 3 ? 3 : doc.colorMode == 4 ? 4 : 0;
    return number + colorChannels;
  }
  return PSD_NONE;
}

bool PsdLoadPalette(const void* data, std::size_t size, CBitmapInfo* bitmapInfo) {
  PsdDocument doc;
  if (!bitmapInfo || !doc.Open(data, size)) return false;
  RGBQUAD* colors = bitmapInfo->GetColors();
  switch (doc.colorMode) {
    case 0:
      colors[0] = RGBQUAD{255, 255, 255, 0};
      colors[1] = RGBQUAD{0, 0, 0, 0};
      break;
    case 1:
    case 8:
      for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
      break;
    case 2: {
      if (doc.colorModeData.size < 768) return false;
      const BYTE* table = doc.colorModeData.begin;
      // The table holds 256 reds, then greens, then blues, while RGBQUAD starts with blue: colour
      // 5 takes bytes 517, 261 and 5.
      for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{table[512 + i], table[256 + i], table[i], 0};
      break;
    }
    default:
      return false;
  }
  // Lets a DIB section hand the new table to GDI.
  bitmapInfo->CopyColors(bitmapInfo, 0, 256);
  return true;
}

}  // namespace VRN
