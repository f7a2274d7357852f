/*
 * Encodes a raster as a complete PNG in memory. EncodePng flattens the pixels into rows of filter
 * byte plus RGBA, wraps them in an uncompressed zlib stream and emits the signature and three
 * chunks in the order PNG demands. Two checksums are involved: Adler-32 over the raw rows inside
 * the zlib stream, CRC-32 over each chunk.
 */
#include "tools/mkdemo/png_file.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace mkdemo {
namespace {

using Bytes = std::vector<unsigned char>;

// Inverts the register on entry and exit, so a returned value can be passed back as crc to
// continue over further data.
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ data[i]) & 255] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length field counts the body alone, while the CRC also covers the four type letters; start
// is therefore taken after the length is written. The literal's terminating zero is not copied.
void Chunk(Bytes& out, const char (&type)[5], const Bytes& body) {
  PutBig32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
Bytes StoredZlib(const Bytes& data) {
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  // Runs at least once, so empty data still gets a final block. 70000 bytes become a block of
  // 65535 with flag 0 and one of 4465 with flag 1.
  do {
    const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
    const bool last = at + n == data.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<unsigned char>(n));
    out.push_back(static_cast<unsigned char>(n >> 8));
    // Stored blocks repeat their length as its one's complement, low byte first.
    out.push_back(static_cast<unsigned char>(~n));
    out.push_back(static_cast<unsigned char>(~n >> 8));
    out.insert(out.end(), data.begin() + at, data.begin() + at + n);
    at += n;
  } while (at < data.size());
  PutBig32(out, Adler32(data));
  return out;
}

unsigned char Channel(float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255)); }

}  // namespace

std::vector<unsigned char> EncodePng(const Raster& picture) {
  const int w = picture.Width(), h = picture.Height();
  // The size limit also keeps the row data, at most 4096 * 16385 bytes, well inside the 32-bit
  // chunk length.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) throw std::runtime_error("no PNG of " + std::to_string(w) + "x" + std::to_string(h));
  Bytes rows;
  rows.reserve(static_cast<std::size_t>(h) * (1 + 4 * w));
  for (int y = 0; y < h; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      const Color& c = picture.At(x, y);
      for (float v : {c.r, c.g, c.b, c.a}) rows.push_back(Channel(v));
    }
  }
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(w));
  PutBig32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", StoredZlib(rows));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace mkdemo
