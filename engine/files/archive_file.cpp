/*
 * Finds a member by walking the archive's chain of directory entries, and hands out its offset or
 * its address in the mapping. CArchiveFile supplies the mapped bytes to FindArchiveMember, which
 * does all the checking. Nothing is copied, so a member pointer is good only while the file stays
 * mapped.
 */
#include "engine/files/archive_file.h"

#include <algorithm>
#include <cstring>

namespace VRN {
namespace {

// Every chunk starts with four ASCII characters and four zero bytes.
constexpr char kHeaderTag[8] = {'A', 'R', 'C', ' ', 0, 0, 0, 0};
constexpr char kDirectoryTag[8] = {'D', 'I', 'R', ' ', 0, 0, 0, 0};
constexpr std::uint64_t kHeaderFixed = 16;
constexpr std::uint64_t kEntryFixed = 40;

DWORD ReadU32(const unsigned char* at) {
  return DWORD{at[0]} | DWORD{at[1]} << 8 | DWORD{at[2]} << 16 | DWORD{at[3]} << 24;
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The stored name ends at its zero or at the end of the bytes it may use.
bool NameEquals(const char* wanted, const unsigned char* stored, std::uint64_t room) {
  std::uint64_t i = 0;
  for (; i < room && stored[i] != 0; ++i) {
    if (wanted[i] == '\0' || AsciiUpper(wanted[i]) != AsciiUpper(static_cast<char>(stored[i]))) return false;
  }
  // A name with no zero inside its room never matches, even if all its characters agree.
  return i < room && wanted[i] == '\0';
}

}  // namespace

DWORD FindArchiveMember(const void* bytes, std::uint64_t size, LPCSTR name, DWORD* outSize) {
  const auto* data = static_cast<const unsigned char*>(bytes);
  if (!data || !name || size < kHeaderFixed || std::memcmp(data, kHeaderTag, sizeof kHeaderTag) != 0) return 0;

  // The header's variable part has its length at offset 8. Sums are 64-bit, so large stored
  // lengths cannot wrap.
  std::uint64_t cursor = kHeaderFixed + ReadU32(data + 8);
  // The walk ends at the first chunk that has another tag or lacks room for its fixed 40 bytes,
  // which also keeps the subtraction below from going under zero.
  while (cursor + kEntryFixed <= size && std::memcmp(data + cursor, kDirectoryTag, sizeof kDirectoryTag) == 0) {
    const unsigned char* entry = data + cursor;
    const std::uint64_t nameRoom = std::min<std::uint64_t>(ReadU32(entry + 12), size - cursor - kEntryFixed);
    if (NameEquals(name, entry + kEntryFixed, nameRoom)) {
      const DWORD memberSize = ReadU32(entry + 32);
      const DWORD offset = ReadU32(entry + 36);
      // Offset 0 is refused because it means not found to callers. The first matching name
      // decides: a bad range ends the search, with outSize untouched.
      if (offset == 0 || std::uint64_t{offset} + memberSize > size) return 0;
      if (outSize) *outSize = memberSize;
      return offset;
    }
    // The name follows the fixed part, so a stored name length of 12 puts the next entry 52 bytes
    // on.
    cursor += kEntryFixed + ReadU32(entry + 12);
  }
  return 0;
}

DWORD CArchiveFile::FindMember(LPCSTR name, DWORD* outSize) const {
  return FindArchiveMember(GetData(), GetDataSize(), name, outSize);
}

const void* CArchiveFile::GetMember(LPCSTR name, DWORD* outSize) const {
  const DWORD offset = FindMember(name, outSize);
  return offset ? static_cast<const unsigned char*>(GetData()) + offset : nullptr;
}

const void* CArchiveFile::GetMember(LPCSTR name) const { return GetMember(name, nullptr); }

}  // namespace VRN
