// Decoding a 640 x 480 RGB document with ten full-canvas RLE layers: output
// bytes per second beside memcpy of the same bytes. Two documents: the mixed
// one (flat areas, a gradient of three-byte repeats, noise as 128-byte
// literals) is the hard case; the drawn one is what painted pictures give.
// And the demo title's real pictures as a layer loads them: every layer of
// every document decoded into new bitmaps, colours and transparency, beside
// memcpy of as many bytes; once with the archive mapped afresh for each pass
// (cold), once mapped for good as the program keeps it.
#include <cstring>
#include <vector>

#include "bench/pixels_ratios.h"
#include "engine/files/archive_file.h"
#include "engine/files/psd.h"
#include "tools/psd/psd_writer.h"

namespace {

using namespace VRN;

constexpr int kWidth = 640, kHeight = 480, kLayers = 10;

// Picture-like planes: flat areas, gradients and some noise, so that the rows
// mix repeats and literals as drawn pictures do.
psdwriter::Bytes Plane(int seed) {
  psdwriter::Bytes plane(kWidth * kHeight);
  unsigned noise = seed;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int region = (x / 80 + y / 60 + seed) % 3;
      plane[y * kWidth + x] = static_cast<std::uint8_t>(region == 0   ? 40 * seed
                                                        : region == 1 ? x / 3 + y / 5
                                                                      : (noise >> 16));
    }
  return plane;
}

// Drawn-picture-like planes: wide rings of flat colour with soft shading that
// steps every two dozen pixels, cut by thin outlines of noise: about forty
// steps a row, most of them repeats of 10 to 128 bytes, some short repeats
// and literals of a few bytes.
psdwriter::Bytes DrawnPlane(int seed) {
  psdwriter::Bytes plane(kWidth * kHeight);
  unsigned noise = seed;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int dx = x - 200 - 20 * seed, dy = y - 240;
      const int ring = (dx * dx + dy * dy) / (20000 + 2000 * seed);
      const bool outline = (x + 3 * y + 7 * seed) % 149 < 3;
      plane[y * kWidth + x] =
          static_cast<std::uint8_t>(outline ? noise >> 16 : 40 * (ring % 5) + (x + 2 * y) / 24 + 10 * seed);
    }
  return plane;
}

psdwriter::Bytes MakeDocument(psdwriter::Bytes (*plane)(int)) {
  psdwriter::Document d;
  d.width = kWidth;
  d.height = kHeight;
  d.merged = {plane(1), plane(2), plane(3)};
  for (int i = 0; i < kLayers; ++i)
    d.layers.push_back(
        psdwriter::MakeLayer(0, 0, kWidth, kHeight, {plane(i), plane(i + 1), plane(i + 2)}, nullptr, "layer"));
  return psdwriter::WriteDocument(d);
}

void Finish(benchmark::State& state, CDIBitmap& dib) {
  state.SetBytesProcessed(state.iterations() * kLayers * dib.GetStride() * kHeight);
}

void DecodeTenLayers(benchmark::State& state, const psdwriter::Bytes& bytes) {
  CDIBitmap dib;
  dib.Create(kWidth, kHeight, 24);
  for (auto _ : state) {
    for (int i = 0; i < kLayers; ++i) PsdDecodeLayer(bytes.data(), bytes.size(), &dib, i, 0, 0, false);
    benchmark::DoNotOptimize(dib.bits);
  }
  Finish(state, dib);
}

void BM_DecodeTenLayers(benchmark::State& state) {
  static const psdwriter::Bytes bytes = MakeDocument(Plane);
  DecodeTenLayers(state, bytes);
}
BENCHMARK(BM_DecodeTenLayers);

void BM_DecodeTenDrawnLayers(benchmark::State& state) {
  static const psdwriter::Bytes bytes = MakeDocument(DrawnPlane);
  DecodeTenLayers(state, bytes);
}
BENCHMARK(BM_DecodeTenDrawnLayers);

void BM_MemcpyTenPictures(benchmark::State& state) {
  CDIBitmap dib, copy;
  dib.Create(kWidth, kHeight, 24);
  copy.Create(kWidth, kHeight, 24);
  const std::size_t size = dib.GetStride() * kHeight;
  for (auto _ : state) {
    for (int i = 0; i < kLayers; ++i) std::memcpy(copy.bits, dib.bits, size);
    benchmark::DoNotOptimize(copy.bits);
  }
  Finish(state, dib);
}
BENCHMARK(BM_MemcpyTenPictures);

// Where the PSD documents of an archive start: its members lie at 16-byte
// boundaries, and documents begin with their signature.
std::vector<std::size_t> DocumentOffsets(const CArchiveFile& archive) {
  std::vector<std::size_t> offsets;
  const auto* data = static_cast<const BYTE*>(archive.GetData());
  const std::size_t size = archive.GetDataSize();
  for (std::size_t at = 0; at + 4 <= size; at += 16)
    if (std::memcmp(data + at, "8BPS", 4) == 0) offsets.push_back(at);
  return offsets;
}

// Every layer of a document as a layer control loads it; the bytes decoded.
std::size_t DecodeEveryLayer(const BYTE* document, std::size_t size) {
  PsdImageInfo info{};
  if (!PsdGetImageInfo(document, size, &info)) return 0;
  std::size_t bytes = 0;
  for (int layer = 0; layer < info.layerCount; ++layer) {
    CDIBitmap picture, transparency;
    if (picture.LoadImage(1, document, size, layer, PSD_NONE, 0, 0, 0))
      bytes += picture.GetStride() * static_cast<std::size_t>(picture.GetHeight());
    if (transparency.LoadImage(1, document, size, layer, -1, 0, 0, 0))
      bytes += transparency.GetStride() * static_cast<std::size_t>(transparency.GetHeight());
  }
  return bytes;
}

bool OpenDemoArchive(CArchiveFile& archive) {
  return archive.Open(ORVANE_DEMO_ARCHIVE, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

std::size_t demoBytes = 0;  // decoded per pass over the archive

// Where the demo archive's documents start; empty without the archive.
const std::vector<std::size_t>& DemoDocumentOffsets() {
  static const std::vector<std::size_t> offsets = [] {
    CArchiveFile archive;
    return OpenDemoArchive(archive) ? DocumentOffsets(archive) : std::vector<std::size_t>{};
  }();
  return offsets;
}

// Every layer of every document of the mapped archive; the bytes decoded. A
// document is given the rest of the archive as its size, which bounds its
// reader as its member size would.
std::size_t DecodeDemoDocuments(const CArchiveFile& archive) {
  const auto* data = static_cast<const BYTE*>(archive.GetData());
  std::size_t bytes = 0;
  for (const std::size_t at : DemoDocumentOffsets()) bytes += DecodeEveryLayer(data + at, archive.GetDataSize() - at);
  return bytes;
}

// Each pass maps the archive afresh.
void BM_DecodeDemoArchive(benchmark::State& state) {
  if (DemoDocumentOffsets().empty()) return state.SkipWithError("no demo archive");
  for (auto _ : state) {
    CArchiveFile archive;
    OpenDemoArchive(archive);
    demoBytes = DecodeDemoDocuments(archive);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demoBytes));
}
BENCHMARK(BM_DecodeDemoArchive)->Unit(benchmark::kMillisecond);

// The archive mapped once for every pass, as the program keeps it.
void BM_DecodeDemoArchiveMappedOnce(benchmark::State& state) {
  static CArchiveFile archive;
  static const bool mapped = OpenDemoArchive(archive);
  if (!mapped || DemoDocumentOffsets().empty()) return state.SkipWithError("no demo archive");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = DecodeDemoDocuments(archive);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DecodeDemoArchiveMappedOnce)->Unit(benchmark::kMillisecond);

void BM_MemcpyDemoBytes(benchmark::State& state) {
  std::vector<BYTE> from(demoBytes, 1), to(demoBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), demoBytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * demoBytes));
}
BENCHMARK(BM_MemcpyDemoBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return pixelsbench::RunWithRatios(argc, argv,
                                    {{"BM_MemcpyTenPictures", "BM_DecodeTenLayers"},
                                     {"BM_MemcpyTenPictures", "BM_DecodeTenDrawnLayers"},
                                     {"BM_MemcpyDemoBytes", "BM_DecodeDemoArchive"},
                                     {"BM_MemcpyDemoBytes", "BM_DecodeDemoArchiveMappedOnce"}});
}
