/*
 * Finds its way through a Photoshop document in memory without copying it: Open reads the header
 * and notes where the sections lie, and later calls walk those spans again. Layer records vary in
 * length, so Layer and LayerChannelData read them from the first one on. Open has to succeed
 * before the other calls mean anything. DibBitCount, ChannelBitCount and PaletteSize turn the
 * colour mode and depth into target formats, with 0 for none.
 */
#include "engine/files/psd_document.h"

#include <cstring>

namespace VRN {

// The length byte counts towards the padding: a text of 4 with padding 2 uses 5 bytes and skips 1.
// An empty text still gets a non-null begin, which tells it from a failed read.
PsdSpan PsdCursor::PascalString(std::size_t padding) {
  const std::size_t length = U8();
  const PsdSpan text = Take(length);
  const std::size_t used = 1 + length;
  Skip((padding - used % padding) % padding);
  return Ok() ? PsdSpan{text.begin ? text.begin : at_, length} : PsdSpan{};
}

PsdChannelEntry PsdLayerRecord::Channel(int i) const {
  // An entry is 6 bytes, a two-byte id and a four-byte length; i has to be below channelCount.
  PsdCursor cursor(channels.begin + 6 * i, channels.end());
  const std::int16_t id = cursor.I16();
  return PsdChannelEntry{id, cursor.U32()};
}

bool PsdDocument::Open(const void* data, std::size_t size) {
  // The fixed header is 26 bytes, so the two memcmp calls below have their bytes.
  if (!data || size < 26) return false;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  static const BYTE kZero[6] = {};
  PsdCursor cursor(bytes, bytes + size);
  if (std::memcmp(cursor.Take(4).begin, "8BPS", 4) != 0 || cursor.U16() != 1 ||
      std::memcmp(cursor.Take(6).begin, kZero, 6) != 0)
    return false;
  channels = cursor.U16();
  height = cursor.U32();
  width = cursor.U32();
  depth = cursor.U16();
  colorMode = cursor.U16();
  colorModeData = cursor.Take(cursor.U32());
  resources = cursor.Take(cursor.U32());
  layerSection = cursor.Take(cursor.U32());
  if (!cursor.Ok()) return false;
  imageData = PsdSpan{cursor.At(), cursor.Left()};
  layerCount = 0;
  mergedAlpha = false;
  records_ = PsdSpan{};
  if (layerSection.size != 0) {
    PsdCursor layers(layerSection);
    layers.U32();  // the layer info length: records and channel data end with the section anyway
    // A count of -3 means 3 layers and sets mergedAlpha.
    const int count = layers.I16();
    if (!layers.Ok()) return false;
    layerCount = count < 0 ? -count : count;
    mergedAlpha = count < 0;
    records_ = PsdSpan{layers.At(), layers.Left()};
  }
  return true;
}

bool PsdDocument::FindResource(std::uint16_t id, PsdSpan* block, PsdSpan* content) const {
  PsdCursor cursor(resources);
  while (cursor.Left() > 0) {
    const BYTE* start = cursor.At();
    const PsdSpan signature = cursor.Take(4);
    if (!signature.begin || std::memcmp(signature.begin, "8BIM", 4) != 0) return false;
    const std::uint16_t blockId = cursor.U16();
    cursor.PascalString(2);
    const std::uint32_t length = cursor.U32();
    const PsdSpan data = cursor.Take(length);
    if (!cursor.Ok()) return false;
    // An odd block is followed by a pad byte, which belongs to neither span. Skipping it after the
    // check above lets a matching last block without its pad byte still be found.
    if (length % 2) cursor.Skip(1);
    if (blockId == id) {
      if (block) *block = PsdSpan{start, static_cast<std::size_t>(data.end() - start)};
      if (content) *content = data;
      return true;
    }
    if (!cursor.Ok()) return false;
  }
  return false;
}

bool PsdDocument::ReadRecord(PsdCursor& cursor, PsdLayerRecord* r) const {
  r->top = cursor.I32();
  r->left = cursor.I32();
  r->bottom = cursor.I32();
  r->right = cursor.I32();
  r->channelCount = cursor.U16();
  r->channels = cursor.Take(6 * std::size_t{r->channelCount});
  cursor.Take(4);  // the blend signature
  const PsdSpan key = cursor.Take(4);
  r->opacity = cursor.U8();
  r->clipping = cursor.U8();
  r->flags = cursor.U8();
  cursor.U8();
  const PsdSpan extra = cursor.Take(cursor.U32());
  // Checked before the copy, as key has no bytes when the record is cut short.
  if (!cursor.Ok()) return false;
  std::memcpy(r->blendKey, key.begin, 4);
  // The sum lets LayerChannelData step over whole layers.
  r->channelBytes = 0;
  for (int i = 0; i < r->channelCount; ++i) r->channelBytes += r->Channel(i).length;
  r->name = PsdSpan{};
  if (extra.size == 0) return true;
  // Layer mask data and blending ranges come before the name.
  PsdCursor fields(extra);
  fields.Take(fields.U32());
  fields.Take(fields.U32());
  r->name = fields.PascalString(1);
  return fields.Ok();
}

bool PsdDocument::Layer(int index, PsdLayerRecord* record) const {
  if (index < 0 || index >= layerCount) return false;
  PsdCursor cursor(records_);
  for (int i = 0; i <= index; ++i)
    if (!ReadRecord(cursor, record)) return false;
  return true;
}

bool PsdDocument::LayerChannelData(int index, const PsdLayerRecord& record, PsdSpan* data) const {
  PsdCursor cursor(records_);
  PsdLayerRecord other;
  std::uint64_t before = 0;
  // Channel data starts after the last record, so the records are read to the end even once index
  // is passed. With layers of 500, 300 and 200 bytes, index 2 starts 800 bytes in.
  for (int i = 0; i < layerCount; ++i) {
    if (!ReadRecord(cursor, &other)) return false;
    if (i < index) before += other.channelBytes;
  }
  if (before > cursor.Left() || record.channelBytes > cursor.Left() - before) return false;
  *data = PsdSpan{cursor.At() + before, static_cast<std::size_t>(record.channelBytes)};
  return true;
}

int PsdDocument::DibBitCount() const {
  if (depth == 1) return colorMode == 0 ? 1 : 0;
  // A 16-bit document gets the same target as an 8-bit one.
  if (depth != 8 && depth != 16) return 0;
  switch (colorMode) {
    case 1: case 2: case 8: return 8;
    case 3: case 4: case 7: case 9: return 24;
    default: return 0;
  }
}

int PsdDocument::ChannelBitCount() const { return depth == 1 ? 1 : depth == 8 || depth == 16 ? 8 : 0; }

int PsdDocument::PaletteSize() const {
  switch (colorMode) {
    case 0: return 2;
    case 1: case 2: case 8: return 256;
    default: return 0;
  }
}

}  // namespace VRN
