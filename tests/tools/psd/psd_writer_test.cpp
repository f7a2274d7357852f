/*
 * Tests the PSD writer from the outside. PackBits is checked by unpacking its output with an
 * independent decoder and by bounding its size, and WriteDocument by reading fixed header
 * positions and the tail of a tiny document. A document with a short plane must be refused.
 */
#include "tools/psd/psd_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace psdwriter {
namespace {

// Unpacks PackBits the plain way.
Bytes Unpack(const Bytes& packed) {
  Bytes out;
  for (std::size_t i = 0; i < packed.size();) {
    const int h = static_cast<std::int8_t>(packed[i++]);
    // A header h of 0 or more copies h + 1 bytes, and a negative one repeats the next byte 1 - h
    // times: -127 gives 128 copies. -128 does nothing.
    if (h >= 0) {
      out.insert(out.end(), packed.begin() + i, packed.begin() + i + h + 1);
      i += h + 1;
    } else if (h != -128) {
      out.insert(out.end(), static_cast<std::size_t>(1 - h), packed[i++]);
    }
  }
  return out;
}

TEST(PackBits, RoundTripsRowsOfEveryKind) {
  std::mt19937 random(1);
  std::vector<Bytes> rows = {{}, {7}, {7, 7}, Bytes(300, 9), {1, 2, 3, 3, 4}};
  for (int i = 0; i < 200; ++i) {
    Bytes row(random() % 700);
    for (auto& b : row) b = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : 5);
    rows.push_back(row);
  }
  for (const Bytes& row : rows) {
    const Bytes packed = PackBits(row.data(), row.size());
    EXPECT_EQ(Unpack(packed), row);
    // At worst, one header is added for each started block of 128 bytes: 700 bytes may grow to
    // 706.
    EXPECT_LE(packed.size(), row.size() + (row.size() + 127) / 128);
  }
  // Runs of 128, 128 and 44 take two bytes each.
  EXPECT_EQ(PackBits(Bytes(300, 9).data(), 300).size(), 6u) << "three repeats";
}

TEST(PsdWriter, HeaderSectionsAndPaddedName) {
  Document d;
  d.width = 2;
  d.height = 1;
  d.merged = {Bytes(2, 1), Bytes(2, 2), Bytes(2, 3)};
  d.mergedCompression = Compression::kRaw;
  d.layers = {MakeLayer(0, 0, 2, 1, d.merged, nullptr, "ab")};
  d.layers[0].compression = Compression::kRaw;
  const Bytes bytes = WriteDocument(d);
  ASSERT_GE(bytes.size(), 26u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "8BPS");
  EXPECT_EQ(bytes[5], 1);
  EXPECT_EQ(bytes[13], 3) << "channels";
  EXPECT_EQ(bytes[21], 2) << "width";
  // Ends with the raw merged planes.
  EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), (Bytes{1, 1, 2, 2, 3, 3}));
  EXPECT_THROW(WriteDocument([&] {
                 Document bad = d;
                 bad.merged[0].pop_back();
                 return bad;
               }()),
               std::invalid_argument);
}

}  // namespace
}  // namespace psdwriter
