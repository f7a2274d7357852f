// The decoders: the merged image, a layer's colour, one channel, and a layer
// blended through its transparency.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/files/psd.h"
#include "engine/files/psd_document.h"
#include "engine/files/psd_planes.h"

namespace VRN {
namespace {

// Checks the target before its size or bit count is used. A bitCount of 0 is how DibBitCount and
// ChannelBitCount say a document cannot be decoded, so such a document fails here.
bool TargetHasBitCount(const CDIBitmap* dib, int bitCount) {
  return dib && dib->IsValid() && dib->GetWidth() > 0 && bitCount != 0 && dib->GetBitCount() == bitCount;
}

// Placement is summed in 64 bits; pinning it to the int limits keeps a far-off position far off,
// where a plain cast could wrap it back onto the target.
int ClampToInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// Decodes straight into the target where the picture fits at (x, y); otherwise
// into a bitmap of the picture's size that is then copied in with clipping.
template <class Direct>
bool DecodeFitted(CDIBitmap* dib, std::int64_t x, std::int64_t y, int width, int height, int bitCount,
                  Direct direct) {
  // A picture 100 wide at x 540 in a target 640 wide ends exactly at the edge and is decoded
  // directly; at x 541 it takes the other path. The sums are 64-bit and do not wrap.
  if (x >= 0 && y >= 0 && x + width <= dib->GetWidth() && y + height <= dib->GetHeight())
    return direct(dib, static_cast<int>(x), static_cast<int>(y));
  // The clipped copy moves 8- and 24-bit pixels only: any other picture fails here
  // rather than leave the target blank.
  if (bitCount != 8 && bitCount != 24) return false;
  // On this path the target is touched only by Copy, after the whole picture has decoded, so a
  // failure leaves it as it was.
  CDIBitmap picture;
  if (!picture.Create(width, height, bitCount) || !direct(&picture, 0, 0)) return false;
  dib->Copy(&picture, ClampToInt(x), ClampToInt(y), 0, 0, width, height);
  return true;
}

// Finds the channel with this id in the layer's channel data and places a
// cursor on its first row.
bool OpenLayerChannel(const PsdLayerRecord& record, const PsdSpan& channelData, int id, PsdCursor* rows, bool* rle) {
  // Channel data lies in the order of the entries, so the lengths of those passed over add up to
  // the offset: with ids -1, 0, 1 and lengths 100, 300, 200, id 1 starts at 400.
  std::uint64_t offset = 0;
  for (int i = 0; i < record.channelCount; ++i) {
    const PsdChannelEntry entry = record.Channel(i);
    if (entry.id != id) {
      offset += entry.length;
      continue;
    }
    if (offset > channelData.size || entry.length > channelData.size - offset) return false;
    // The cursor is bounded by this channel's end, so a damaged run does not read on into the next
    // channel. The entry's length includes the two-byte compression word read here.
    PsdCursor cursor(channelData.begin + offset, channelData.begin + offset + entry.length);
    *rle = cursor.U16() != 0;
    if (*rle) cursor.Skip(2 * static_cast<std::size_t>(record.Height()));  // row byte counts: rows are decoded in turn
    *rows = cursor;
    return cursor.Ok();
  }
  return false;
}

PsdPlaneShape LayerShape(const PsdDocument& doc, const PsdLayerRecord& record, bool rle) {
  return PsdPlaneShape{static_cast<int>(record.Width()), static_cast<int>(record.Height()), doc.depth, rle};
}

bool DecodeLayerChannel(const PsdDocument& doc, const PsdLayerRecord& record, const PsdSpan& channelData, int id,
                        const PsdPlaneTarget& target, PsdRowProgress& progress) {
  PsdCursor rows(nullptr, nullptr);
  bool rle = false;
  return OpenLayerChannel(record, channelData, id, &rows, &rle) &&
         DecodePsdPlane(rows, LayerShape(doc, record, rle), target, progress);
}

bool DecodeLayerColors(const PsdDocument& doc, const PsdLayerRecord& record, const PsdSpan& channelData,
                       CDIBitmap* dib, int x, int y, PsdRowProgress& progress) {
  PsdCursor cursors[3] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
  bool rle[3];
  // The three colour channels are found before a row is decoded, so a missing one fails with the
  // target unchanged. Each has its own compression flag, which goes in rle and not in the shared
  // shape.
  for (int id = 0; id < 3; ++id)
    if (!OpenLayerChannel(record, channelData, id, &cursors[id], &rle[id])) return false;
  PsdCursor* planes[3] = {&cursors[0], &cursors[1], &cursors[2]};
  return DecodePsdColorPlanes(planes, rle, LayerShape(doc, record, false), dib, x, y, progress);
}

// A document without a palette counts as success. The callers run this last, once the pixels are
// in.
bool LoadPaletteIfAny(const PsdDocument& doc, const void* data, std::size_t size, CDIBitmap* dib) {
  return doc.PaletteSize() == 0 || PsdLoadPalette(data, size, dib);
}

}  // namespace

bool PsdDecodeImage(const void* data, std::size_t size, CDIBitmap* dib, int x, int y, PsdProgress progress,
                    void* user) {
  PsdDocument doc;
  if (!doc.Open(data, size) || !TargetHasBitCount(dib, doc.DibBitCount()) || !PsdSizeAccepted(doc.width, doc.height))
    return false;
  const int planes = dib->GetBitCount() == 24 ? 3 : 1;
  if (doc.channels < planes) return false;
  const int width = static_cast<int>(doc.width), height = static_cast<int>(doc.height);
  const bool decoded = DecodeFitted(dib, x, y, width, height, dib->GetBitCount(), [&](CDIBitmap* out, int ox, int oy) {
    PsdCursor cursor(doc.imageData);
    const bool rle = cursor.U16() != 0;
    // The row byte counts of all channels stand together before the first plane, two bytes each: 4
    // channels of 100 rows take 800 bytes, even where three planes are decoded.
    if (rle) cursor.Skip(2 * std::size_t{doc.channels} * doc.height);
    PsdRowProgress rows(progress, user, planes * height);
    for (int plane = 0; plane < planes; ++plane) {
      // An RGB document stores red first while a 24-bit DIB pixel stores blue first, so plane 0
      // goes to byte 2 and plane 2 to byte 0.
      const PsdPlaneTarget target{out, ox, oy, planes == 3 ? 2 - plane : 0, planes};
      if (!cursor.Ok() || !DecodePsdPlane(cursor, PsdPlaneShape{width, height, doc.depth, rle}, target, rows))
        return false;
    }
    return true;
  });
  return decoded && LoadPaletteIfAny(doc, data, size, dib);
}

bool PsdDecodeLayer(const void* data, std::size_t size, CDIBitmap* dib, int index, int x, int y, bool place,
                    PsdProgress progress, void* user) {
  PsdDocument doc;
  if (!doc.Open(data, size)) return false;
  // Without layers the merged image stands in, and index and place are ignored.
  if (doc.layerCount == 0) return PsdDecodeImage(data, size, dib, x, y, progress, user);
  PsdLayerRecord record;
  PsdSpan channelData;
  if (!doc.Layer(index, &record) || !PsdSizeAccepted(record.Width(), record.Height()) ||
      !TargetHasBitCount(dib, doc.DibBitCount()) || !doc.LayerChannelData(index, record, &channelData))
    return false;
  // Layer edges are signed and may lie outside the target: x 10 with left -30 gives -20, which
  // sends DecodeFitted to the clipped copy.
  const std::int64_t px = x + (place ? std::int64_t{record.left} : 0);
  const std::int64_t py = y + (place ? std::int64_t{record.top} : 0);
  const int width = static_cast<int>(record.Width()), height = static_cast<int>(record.Height());
  const int planes = dib->GetBitCount() == 24 ? 3 : 1;
  const bool decoded = DecodeFitted(dib, px, py, width, height, dib->GetBitCount(), [&](CDIBitmap* out, int ox, int oy) {
    PsdRowProgress rows(progress, user, planes * height);
    if (planes == 3) return DecodeLayerColors(doc, record, channelData, out, ox, oy, rows);
    return DecodeLayerChannel(doc, record, channelData, 0, PsdPlaneTarget{out, ox, oy, 0, 1}, rows);
  });
  return decoded && LoadPaletteIfAny(doc, data, size, dib);
}

bool PsdDecodeChannel(const void* data, std::size_t size, CDIBitmap* dib, int index, int channelId, int x, int y,
                      bool place, PsdProgress progress, void* user) {
  PsdDocument doc;
  PsdLayerRecord record;
  PsdSpan channelData;
  // With 4 channels the ids -3 to 3 pass, and OpenLayerChannel then looks for the exact id. There
  // is no fall-back to the merged image: without layers doc.Layer refuses the index.
  if (!doc.Open(data, size) || !doc.Layer(index, &record) || !PsdSizeAccepted(record.Width(), record.Height()) ||
      !TargetHasBitCount(dib, doc.ChannelBitCount()) || std::abs(channelId) >= record.channelCount ||
      !doc.LayerChannelData(index, record, &channelData))
    return false;
  const std::int64_t px = x + (place ? std::int64_t{record.left} : 0);
  const std::int64_t py = y + (place ? std::int64_t{record.top} : 0);
  const int width = static_cast<int>(record.Width()), height = static_cast<int>(record.Height());
  const bool decoded = DecodeFitted(dib, px, py, width, height, dib->GetBitCount(), [&](CDIBitmap* out, int ox, int oy) {
    PsdRowProgress rows(progress, user, height);
    return DecodeLayerChannel(doc, record, channelData, channelId, PsdPlaneTarget{out, ox, oy, 0, 1}, rows);
  });
  return decoded && LoadPaletteIfAny(doc, data, size, dib);
}

// Decodes the layer's colour and its transparency, channel -1, into two bitmaps of the layer's
// size, then blends them over the target, which is not written until both have decoded. Documents
// without layers and layers without transparency go to the plain decoders instead.
bool PsdDecodeLayerMasked(const void* data, std::size_t size, CDIBitmap* dib, int index, int x, int y, bool place) {
  PsdDocument doc;
  if (!doc.Open(data, size)) return false;
  if (doc.layerCount == 0) return PsdDecodeImage(data, size, dib, x, y);
  PsdLayerInfo layer;
  if (!PsdGetLayerInfo(data, size, &layer, index)) return false;
  if (!layer.hasTransparency) return PsdDecodeLayer(data, size, dib, index, x, y, place);
  // The blend draws into 24-bit pictures only.
  if (!TargetHasBitCount(dib, doc.DibBitCount()) || dib->GetBitCount() != 24) return false;
  CDIBitmap colour, transparency;
  // Both are decoded at 0, 0 with place off, because the position is applied once, in the blend.
  if (!colour.Create(layer.width, layer.height, doc.DibBitCount()) ||
      !transparency.Create(layer.width, layer.height, doc.ChannelBitCount()) ||
      !PsdDecodeLayer(data, size, &colour, index, 0, 0, false) ||
      !PsdDecodeChannel(data, size, &transparency, index, -1, 0, 0, false))
    return false;
  const int px = ClampToInt(x + (place ? std::int64_t{layer.left} : 0));
  const int py = ClampToInt(y + (place ? std::int64_t{layer.top} : 0));
  // The plain alpha kernel, divided by 255: a layer over a picture, not a compositor's fast path.
  dib->BlendMasked(dib, &colour, &transparency, px, py, px, py, 0, 0, 0, 0, layer.width, layer.height, layer.opacity,
                   BlendMix);
  return LoadPaletteIfAny(doc, data, size, dib);
}

}  // namespace VRN
