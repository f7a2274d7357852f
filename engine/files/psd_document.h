// The sections and layer records of a PSD document, each located and checked
// against the bytes there are.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace VRN {

// A checked range of the document.
struct PsdSpan {
  const BYTE* begin = nullptr;
  std::size_t size = 0;
  const BYTE* end() const { return begin + size; }
};

// Reads big-endian values from a span; a read past its end fails and every
// later read fails too.
class PsdCursor {
 public:
  explicit PsdCursor(PsdSpan span) : at_(span.begin), end_(span.end()) {}
  PsdCursor(const BYTE* at, const BYTE* end) : at_(at), end_(end) {}

  // Inline: the layer records and the exact PackBits path read a byte at a time.
  std::uint8_t U8() { return Need(1) ? *at_++ : 0; }
  std::uint16_t U16() {
    if (!Need(2)) return 0;
    const std::uint16_t v = static_cast<std::uint16_t>(at_[0] << 8 | at_[1]);
    at_ += 2;
    return v;
  }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    const std::uint32_t v =
        std::uint32_t{at_[0]} << 24 | std::uint32_t{at_[1]} << 16 | std::uint32_t{at_[2]} << 8 | at_[3];
    at_ += 4;
    return v;
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // n bytes as a span, advancing past them.
  PsdSpan Take(std::size_t n) {
    if (!Need(n)) return PsdSpan{};
    const PsdSpan span{at_, n};
    at_ += n;
    return span;
  }
  bool Skip(std::size_t n) { return Take(n).begin != nullptr || n == 0; }
  // A length-prefixed string padded so that the whole occupies a multiple of padding bytes.
  PsdSpan PascalString(std::size_t padding);
  const BYTE* At() const { return at_; }
  const BYTE* End() const { return end_; }
  // Continues at a position between At() and End().
  void MoveTo(const BYTE* at) { at_ = at; }
  std::size_t Left() const { return ok_ ? static_cast<std::size_t>(end_ - at_) : 0; }
  bool Ok() const { return ok_; }

 private:
  bool Need(std::size_t n) {
    if (ok_ && static_cast<std::size_t>(end_ - at_) >= n) return true;
    ok_ = false;
    return false;
  }
  const BYTE* at_;
  const BYTE* end_;
  bool ok_ = true;
};

struct PsdChannelEntry {
  std::int16_t id;
  std::uint32_t length;  // with its 2-byte compression field
};

struct PsdLayerRecord {
  std::int32_t top, left, bottom, right;
  std::uint16_t channelCount;
  PsdSpan channels;  // 6 bytes per channel: id, length
  char blendKey[4];
  std::uint8_t opacity, clipping, flags;
  PsdSpan name;
  std::uint64_t channelBytes;  // sum of the channel lengths

  PsdChannelEntry Channel(int i) const;
  std::int64_t Width() const { return static_cast<std::int64_t>(right) - left; }
  std::int64_t Height() const { return static_cast<std::int64_t>(bottom) - top; }
};

// The largest picture side the reader accepts (Photoshop's own limit for PSD).
constexpr std::int64_t kPsdMaxSide = 30000;

inline bool PsdSizeAccepted(std::int64_t width, std::int64_t height) {
  return width >= 0 && height >= 0 && width <= kPsdMaxSide && height <= kPsdMaxSide;
}

class PsdDocument {
 public:
  // Checks the signature, version and reserved bytes and locates the sections.
  bool Open(const void* data, std::size_t size);

  std::uint16_t channels = 0, depth = 0, colorMode = 0;
  std::uint32_t height = 0, width = 0;
  PsdSpan colorModeData, resources, layerSection, imageData;
  int layerCount = 0;  // absolute value
  bool mergedAlpha = false;

  bool FindResource(std::uint16_t id, PsdSpan* block, PsdSpan* content) const;
  bool Layer(int index, PsdLayerRecord* record) const;
  // The records one after another, bottom layer first.
  PsdCursor Records() const { return PsdCursor(records_); }
  bool ReadRecord(PsdCursor& cursor, PsdLayerRecord* record) const;
  // The channel image data of a layer, checked to lie inside the section.
  bool LayerChannelData(int index, const PsdLayerRecord& record, PsdSpan* data) const;

  int DibBitCount() const;
  int ChannelBitCount() const;
  int PaletteSize() const;

 private:
  PsdSpan records_;  // from the first record to the end of the layer section
};

}  // namespace VRN
