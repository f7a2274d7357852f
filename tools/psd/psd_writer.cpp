/*
 * Turns a Document into the bytes of a PSD file, built wholly in memory and then written out in
 * one go. WriteDocument lays down the header, palette, resources, layers and merged image in that
 * fixed order. A section whose length stands before its content is built in an Out of its own
 * first, so the length is known when it is written. Layer channels and the merged image share
 * Encode, which also checks that the planes have the right size.
 */
#include "tools/psd/psd_writer.h"

#include <fstream>
#include <stdexcept>

namespace psdwriter {
namespace {

class Out {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  // Numbers are stored high byte first, whatever the byte order of the machine: 0x1234 goes out as
  // 12 34.
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v >> 8));
    U8(static_cast<std::uint8_t>(v));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v >> 16));
    U16(static_cast<std::uint16_t>(v));
  }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  void Append(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // A length-prefixed string padded with zeros to a multiple of padding bytes.
  void Pascal(const std::string& s, std::size_t padding) {
    // The length is one byte, so longer strings are cut at 255. The padding counts that byte too:
    // "layer" padded to 4 takes 1 + 5 bytes and two zeros.
    const std::size_t n = std::min<std::size_t>(s.size(), 255);
    U8(static_cast<std::uint8_t>(n));
    Raw(s.data(), n);
    for (std::size_t used = n + 1; used % padding; ++used) U8(0);
  }
  std::size_t Size() const { return bytes_.size(); }
  void PutU32At(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  }
  // Empties the writer by moving its bytes out, so it is called last.
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Rows of one plane with the given compression; the counts of an RLE plane
// are returned apart so that the merged image can put all counts first.
struct EncodedPlane {
  // The packed size of each row, top to bottom; stays empty for raw planes.
  std::vector<std::uint16_t> counts;
  Bytes rows;
};

EncodedPlane Encode(const Bytes& samples, std::uint32_t width, std::uint32_t height, std::uint16_t depth,
                    Compression compression) {
  const std::size_t rowBytes = RowBytes(width, depth);
  // Checked before any row is read, since the loop below takes rowBytes from `samples` for each of
  // `height` rows.
  if (samples.size() != rowBytes * height) throw std::invalid_argument("plane size does not match the picture");
  EncodedPlane plane;
  if (compression == Compression::kRaw) {
    plane.rows = samples;
    return plane;
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    const Bytes packed = PackBits(samples.data() + y * rowBytes, rowBytes);
    plane.counts.push_back(static_cast<std::uint16_t>(packed.size()));
    plane.rows.insert(plane.rows.end(), packed.begin(), packed.end());
  }
  return plane;
}

// One channel as stored: the compression code, the row counts when packed, then the rows. The
// plane's size comes from the layer's rectangle, not from the document.
Bytes ChannelData(const Channel& channel, const Layer& layer, std::uint16_t depth) {
  const EncodedPlane plane =
      Encode(channel.samples, static_cast<std::uint32_t>(layer.right - layer.left),
             static_cast<std::uint32_t>(layer.bottom - layer.top), depth, layer.compression);
  Out out;
  out.U16(static_cast<std::uint16_t>(layer.compression));
  for (std::uint16_t count : plane.counts) out.U16(count);
  out.Append(plane.rows);
  return out.Take();
}

void Resource(Out& out, std::uint16_t id, const Bytes& data) {
  out.Raw("8BIM", 4);
  out.U16(id);
  out.Pascal("", 2);
  // The stored length leaves out the padding byte: 5 bytes of data are written as length 5 and
  // take 6.
  out.U32(static_cast<std::uint32_t>(data.size()));
  out.Append(data);
  if (data.size() % 2) out.U8(0);
}

Bytes Resources(const Document& d) {
  Out out;
  if (!d.alphaNames.empty()) {
    Out names;
    for (const std::string& name : d.alphaNames) names.Pascal(name, 1);
    Resource(out, 1006, names.Take());
  }
  if (d.targetLayer) {
    Out target;
    target.U16(*d.targetLayer);
    Resource(out, 1024, target.Take());
  }
  if (!d.groupIds.empty()) {
    Out groups;
    for (std::uint16_t id : d.groupIds) groups.U16(id);
    Resource(out, 1026, groups.Take());
  }
  return out.Take();
}

void LayerRecord(Out& out, const Layer& layer, const std::vector<Bytes>& channelData) {
  // Edges may be negative for a layer that starts off the canvas; the cast keeps the bit pattern,
  // so -2 is stored as FFFFFFFE.
  out.U32(static_cast<std::uint32_t>(layer.top));
  out.U32(static_cast<std::uint32_t>(layer.left));
  out.U32(static_cast<std::uint32_t>(layer.bottom));
  out.U32(static_cast<std::uint32_t>(layer.right));
  out.U16(static_cast<std::uint16_t>(layer.channels.size()));
  for (std::size_t i = 0; i < layer.channels.size(); ++i) {
    out.U16(static_cast<std::uint16_t>(layer.channels[i].id));
    // `channelData` runs parallel to the layer's channels, and its sizes include the two-byte
    // compression code.
    out.U32(static_cast<std::uint32_t>(channelData[i].size()));
  }
  out.Raw("8BIM", 4);
  out.Raw(layer.blendKey.data(), 4);
  out.U8(layer.opacity);
  out.U8(layer.clipping);
  out.U8(layer.flags);
  out.U8(0);
  Out extra;
  extra.U32(0);  // no layer mask data
  extra.U32(0);  // no blending ranges
  extra.Pascal(layer.name, 4);
  const Bytes extraBytes = extra.Take();
  out.U32(static_cast<std::uint32_t>(extraBytes.size()));
  out.Append(extraBytes);
}

Bytes LayerSection(const Document& d) {
  if (d.layers.empty()) return {};
  Out info;
  const int count = static_cast<int>(d.layers.size());
  // A negated count keeps its two's complement form: -3 is stored as FFFD.
  info.U16(static_cast<std::uint16_t>(d.negativeLayerCount ? -count : count));
  // Holds the encoded channels back, because the pixel data of all layers follows the last layer
  // record, in the same order as the records.
  std::vector<std::vector<Bytes>> data;
  for (const Layer& layer : d.layers) {
    std::vector<Bytes> channels;
    for (const Channel& channel : layer.channels) channels.push_back(ChannelData(channel, layer, d.depth));
    LayerRecord(info, layer, channels);
    data.push_back(std::move(channels));
  }
  for (const auto& channels : data)
    for (const Bytes& channel : channels) info.Append(channel);
  // Padded before the size is taken, so here the length includes the padding byte.
  if (info.Size() % 2) info.U8(0);
  Out section;
  section.U32(static_cast<std::uint32_t>(info.Size()));
  section.Append(info.Take());
  section.U32(0);  // no global layer mask
  return section.Take();
}

}  // namespace

std::size_t RowBytes(std::uint32_t width, std::uint16_t depth) {
  // One-bit rows round up to whole bytes: 10 pixels take 2.
  return depth == 1 ? (std::size_t{width} + 7) / 8 : std::size_t{width} * (depth / 8);
}

// Packs greedily from left to right. A repeat of n bytes is stored as 1 - n in one byte and then
// the value, so 3 becomes 254 and 128 becomes 129; a literal is n - 1 and then its bytes. The row
// 1 2 9 9 9 packs to 1 1 2 254 9.
Bytes PackBits(const std::uint8_t* row, std::size_t n) {
  Bytes out;
  std::size_t i = 0;
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 128 && row[i + run] == row[i]) ++run;
    // Repeats of three or more; shorter ones cost no less as part of a literal.
    if (run >= 3) {
      out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(run)));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // The literal starts at one byte, so the loop always advances, and it ends just before three
    // equal bytes so that the next round can store them as a repeat.
    std::size_t literal = 1;
    while (i + literal < n && literal < 128 &&
           !(i + literal + 2 < n && row[i + literal] == row[i + literal + 1] &&
             row[i + literal] == row[i + literal + 2]))
      ++literal;
    out.push_back(static_cast<std::uint8_t>(literal - 1));
    out.insert(out.end(), row + i, row + i + literal);
    i += literal;
  }
  return out;
}

Bytes WriteDocument(const Document& d) {
  Out out;
  out.Raw("8BPS", 4);
  out.U16(1);
  for (int i = 0; i < 6; ++i) out.U8(0);
  out.U16(d.channels);
  out.U32(d.height);
  out.U32(d.width);
  out.U16(d.depth);
  out.U16(d.colorMode);
  out.U32(static_cast<std::uint32_t>(d.palette.size()));
  out.Append(d.palette);
  const Bytes resources = Resources(d);
  out.U32(static_cast<std::uint32_t>(resources.size()));
  out.Append(resources);
  const Bytes layers = LayerSection(d);
  out.U32(static_cast<std::uint32_t>(layers.size()));
  out.Append(layers);

  // One compression code covers all merged planes. The counts of all planes come before the first
  // row; raw planes have none, so that loop then writes nothing.
  out.U16(static_cast<std::uint16_t>(d.mergedCompression));
  std::vector<EncodedPlane> planes;
  for (const Bytes& plane : d.merged) planes.push_back(Encode(plane, d.width, d.height, d.depth, d.mergedCompression));
  for (const EncodedPlane& plane : planes)
    for (std::uint16_t count : plane.counts) out.U16(count);
  for (const EncodedPlane& plane : planes) out.Append(plane.rows);
  return out.Take();
}

bool SaveDocument(const Document& document, const std::string& path) {
  // Encoding comes before the file is opened, so a plane of the wrong size throws without touching
  // an existing file.
  const Bytes bytes = WriteDocument(document);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

Layer MakeLayer(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                const std::vector<Bytes>& colorPlanes, const Bytes* transparency, const std::string& name) {
  Layer layer;
  layer.left = left;
  layer.top = top;
  layer.right = left + width;
  layer.bottom = top + height;
  layer.name = name;
  // Transparency goes in as the first channel, with id -1, ahead of the colours numbered from 0.
  // The planes are copied, so the caller's may go away afterwards.
  if (transparency) layer.channels.push_back(Channel{-1, *transparency});
  for (std::size_t i = 0; i < colorPlanes.size(); ++i)
    layer.channels.push_back(Channel{static_cast<std::int16_t>(i), colorPlanes[i]});
  return layer;
}

}  // namespace psdwriter
