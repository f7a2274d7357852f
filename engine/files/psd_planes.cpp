#include "engine/files/psd_planes.h"

#include <cstring>
#include <vector>

#include "engine/cpu/x86_vectors.h"

namespace VRN {
namespace {

// Writes n bytes of a row, starting at byte position pos, into the target: of
// each Step bytes the first is a sample, and samples lie Stride bytes apart.
template <int Stride, int Step>
inline void PutLiteral(BYTE* out, std::size_t pos, const BYTE* in, std::size_t n) {
  if constexpr (Stride == 1 && Step == 1) {
    std::memcpy(out + pos, in, n);
  } else {
    for (std::size_t q = 0; q < n; ++q)
      if ((pos + q) % Step == 0) out[(pos + q) / Step * Stride] = in[q];
  }
}

template <int Stride, int Step>
inline void PutRun(BYTE* out, std::size_t pos, BYTE value, std::size_t n) {
  if constexpr (Stride == 1 && Step == 1) {
    std::memset(out + pos, value, n);
  } else {
    for (std::size_t q = 0; q < n; ++q)
      if ((pos + q) % Step == 0) out[(pos + q) / Step * Stride] = value;
  }
}

// One PackBits row of rowBytes bytes; false when a run crosses the row's end or the data ends.
template <int Stride, int Step>
bool PackBitsRow(PsdCursor& cursor, BYTE* out, std::size_t rowBytes) {
  std::size_t pos = 0;
  while (pos < rowBytes) {
    const int header = static_cast<std::int8_t>(cursor.U8());
    if (!cursor.Ok()) return false;
    if (header >= 0) {
      const std::size_t n = static_cast<std::size_t>(header) + 1;
      if (n > rowBytes - pos) return false;
      const PsdSpan literal = cursor.Take(n);
      if (!literal.begin) return false;
      PutLiteral<Stride, Step>(out, pos, literal.begin, n);
      pos += n;
    } else if (header != -128) {
      const std::size_t n = static_cast<std::size_t>(1 - header);
      const BYTE value = cursor.U8();
      if (!cursor.Ok() || n > rowBytes - pos) return false;
      PutRun<Stride, Step>(out, pos, value, n);
      pos += n;
    }
  }
  return true;
}

// One row of rowBytes bytes, raw or PackBits.
template <int Stride, int Step>
bool Row(PsdCursor& cursor, bool rle, BYTE* out, std::size_t rowBytes) {
  if (rle) return PackBitsRow<Stride, Step>(cursor, out, rowBytes);
  const PsdSpan row = cursor.Take(rowBytes);
  if (!row.begin) return false;
  PutLiteral<Stride, Step>(out, 0, row.begin, rowBytes);
  return true;
}

std::size_t RowBytesOf(const PsdPlaneShape& shape) {
  return shape.depth == 1 ? (static_cast<std::size_t>(shape.width) + 7) / 8
                          : static_cast<std::size_t>(shape.width) * (shape.depth / 8);
}

// A PackBits row into a buffer with kRowSlack bytes of room past its end.
// While the data holds a whole longest step (header and 128 literal bytes),
// every run and literal moves 64 bytes, Chunk at a time, or the longest step's
// 128 when it is longer, overshooting into that room: no branch on its exact
// length. The row's end is checked once a step has passed it. The last steps
// of a channel's data go through the exact decoder.
constexpr std::size_t kLongestStep = 129;
constexpr std::size_t kShortMove = 64;
constexpr std::size_t kLongestMove = 128;
constexpr std::size_t kRowSlack = kLongestMove;
static_assert(kRowSlack >= kPsdInterleaveRowRoom, "the rows are interleaved from the same buffers");

template <std::size_t Chunk>
inline void MoveStep(BYTE* out, const BYTE* literal, std::size_t n) {
  for (std::size_t q = 0; q < kShortMove; q += Chunk) std::memcpy(out + q, literal + q, Chunk);
  if (n > kShortMove)
    for (std::size_t q = kShortMove; q < kLongestMove; q += Chunk) std::memcpy(out + q, literal + q, Chunk);
}

template <std::size_t Chunk>
inline void FillStep(BYTE* out, BYTE value, std::size_t n) {
  for (std::size_t q = 0; q < kShortMove; q += Chunk) std::memset(out + q, value, Chunk);
  if (n > kShortMove)
    for (std::size_t q = kShortMove; q < kLongestMove; q += Chunk) std::memset(out + q, value, Chunk);
}

template <std::size_t Chunk>
inline bool PackBitsRowIntoBuffer(PsdCursor& cursor, BYTE* out, std::size_t rowBytes) {
  static_assert(kShortMove % Chunk == 0 && Chunk <= kShortMove, "a step moves whole chunks");
  if (!cursor.Ok()) return false;
  const BYTE* p = cursor.At();
  const BYTE* const end = cursor.End();
  std::size_t pos = 0;
  while (pos < rowBytes) {
    if (static_cast<std::size_t>(end - p) < kLongestStep) {
      cursor.MoveTo(p);
      return PackBitsRow<1, 1>(cursor, out + pos, rowBytes - pos);
    }
    const unsigned header = *p;
    if (header < 128) {
      const std::size_t n = header + 1;
      MoveStep<Chunk>(out + pos, p + 1, n);
      p += n + 1;
      pos += n;
    } else if (header != 128) {
      const std::size_t n = 257 - header;
      FillStep<Chunk>(out + pos, p[1], n);
      p += 2;
      pos += n;
    } else {
      ++p;
    }
  }
  cursor.MoveTo(p);
  return pos == rowBytes;
}

// One instance per vector width the processor may have; flattened so that
// the vector moves take the instance's own instructions. The 128-bit one is
// plain C++, whatever the processor.
#if ORVANE_X86_VECTORS
[[gnu::target("avx512bw,avx512vl"), gnu::flatten]] bool PackBitsRowWide512(PsdCursor& cursor, BYTE* out,
                                                                          std::size_t rowBytes) {
  return PackBitsRowIntoBuffer<64>(cursor, out, rowBytes);
}

[[gnu::target("avx2"), gnu::flatten]] bool PackBitsRowWide256(PsdCursor& cursor, BYTE* out, std::size_t rowBytes) {
  return PackBitsRowIntoBuffer<32>(cursor, out, rowBytes);
}
#endif

bool PackBitsRowWide128(PsdCursor& cursor, BYTE* out, std::size_t rowBytes) {
  return PackBitsRowIntoBuffer<16>(cursor, out, rowBytes);
}

using PackBitsRowDecoder = bool (*)(PsdCursor&, BYTE*, std::size_t);

PackBitsRowDecoder WidestPackBitsRowDecoder() {
#if ORVANE_X86_VECTORS
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")) return PackBitsRowWide512;
  if (__builtin_cpu_supports("avx2")) return PackBitsRowWide256;
#endif
  return PackBitsRowWide128;
}

// The widest fast decoder this processor runs, into a row with kRowSlack bytes of room.
bool FastPackBitsRow(PsdCursor& cursor, BYTE* roomyRow, std::size_t rowBytes) {
  static const PackBitsRowDecoder decoder = WidestPackBitsRowDecoder();
  return decoder(cursor, roomyRow, rowBytes);
}

// Samples of one byte in PackBits rows (a transparency, a grey picture) go
// through the fast decoder too, by way of a roomy row.
bool PackBitsSampleRows(PsdCursor& cursor, std::size_t rowBytes, int height, const PsdPlaneTarget& target,
                        PsdRowProgress& progress) {
  std::vector<BYTE> row(rowBytes + kRowSlack);
  for (int j = 0; j < height; ++j) {
    if (!FastPackBitsRow(cursor, row.data(), rowBytes) || !progress.Step()) return false;
    std::memcpy(target.dib->GetPixelAddress(target.x, target.y + j) + target.lane, row.data(), rowBytes);
  }
  return true;
}

template <int Stride, int Step>
bool Rows(PsdCursor& cursor, const PsdPlaneShape& shape, const PsdPlaneTarget& target, PsdRowProgress& progress) {
  const std::size_t rowBytes = RowBytesOf(shape);
  if (rowBytes == 0) return true;
  if constexpr (Stride == 1 && Step == 1)
    if (shape.rle) return PackBitsSampleRows(cursor, rowBytes, shape.height, target, progress);
  for (int j = 0; j < shape.height; ++j) {
    BYTE* out = target.dib->GetPixelAddress(target.x, target.y + j) + target.lane;
    if (!Row<Stride, Step>(cursor, shape.rle, out, rowBytes) || !progress.Step()) return false;
  }
  return true;
}

// Red, green and blue rows decoded side by side into contiguous buffers, then
// interleaved into the target's pixels: contiguous runs decode at memory speed.
template <int Step>
bool ColorRows(PsdCursor* planes[3], const bool rle[3], const PsdPlaneShape& shape, CDIBitmap* dib, int x, int y,
               PsdRowProgress& progress) {
  const std::size_t rowBytes = RowBytesOf(shape);
  if (rowBytes == 0) return true;
  const std::size_t room = static_cast<std::size_t>(shape.width) + kRowSlack;
  std::vector<BYTE> rows(3 * room);
  BYTE* row[3] = {rows.data(), rows.data() + room, rows.data() + 2 * room};
  for (int j = 0; j < shape.height; ++j) {
    for (int c = 0; c < 3; ++c) {
      const bool decoded = Step == 1 && rle[c] ? FastPackBitsRow(*planes[c], row[c], rowBytes)
                                               : Row<1, Step>(*planes[c], rle[c], row[c], rowBytes);
      if (!decoded || !progress.Step()) return false;
    }
    InterleavePsdRow(dib->GetPixelAddress(x, y + j), row[0], row[1], row[2], shape.width);
  }
  return true;
}

}  // namespace

bool DecodePsdPlane(PsdCursor& cursor, const PsdPlaneShape& shape, const PsdPlaneTarget& target,
                    PsdRowProgress& progress) {
  const bool wide = shape.depth == 16;
  if (target.pixelStride == 3) {
    return wide ? Rows<3, 2>(cursor, shape, target, progress) : Rows<3, 1>(cursor, shape, target, progress);
  }
  return wide ? Rows<1, 2>(cursor, shape, target, progress) : Rows<1, 1>(cursor, shape, target, progress);
}

}  // namespace VRN

namespace VRN {

bool DecodePsdColorPlanes(PsdCursor* planes[3], const bool rle[3], const PsdPlaneShape& shape, CDIBitmap* dib, int x,
                          int y, PsdRowProgress& progress) {
  return shape.depth == 16 ? ColorRows<2>(planes, rle, shape, dib, x, y, progress)
                           : ColorRows<1>(planes, rle, shape, dib, x, y, progress);
}

}  // namespace VRN
