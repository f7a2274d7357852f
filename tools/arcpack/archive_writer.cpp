/*
 * Builds the archive in memory, in two passes over the members. The first adds up the directory's
 * size, which fixes where the data starts; the second writes each directory entry with an offset
 * that is computed before the bytes it points to exist. The data loop at the end must therefore
 * pad just as the offsets assumed, or the entries would point to the wrong places.
 */
#include "tools/arcpack/archive_writer.h"

#include <stdexcept>

namespace arcpack {
namespace {

// An entry without its name: tag 8, index 4, name length 4, zeros 16, size 4 and offset 4 make 40.
constexpr std::size_t kEntryFixed = 40;

std::size_t AlignUp(std::size_t value, std::size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
  out.insert(out.end(), 4, 0);
}

void PutU32(std::vector<unsigned char>& out, std::size_t value) {
  if (value > 0xFFFFFFFFu) throw std::length_error("archive larger than 4 GiB");
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The name, its terminator and padding to a multiple of four bytes.
std::size_t NameFieldLength(const std::string& name) { return AlignUp(name.size() + 1, 4); }

}  // namespace

std::vector<unsigned char> BuildArchive(const std::vector<Member>& members) {
  std::size_t directoryEnd = 16;
  for (const Member& member : members) directoryEnd += kEntryFixed + NameFieldLength(member.name);
  // One member "ABC" gives 16 + 40 + 4 = 60, plus 16 is 76, so its data starts at 80 after four
  // zero bytes.
  const std::size_t dataStart = AlignUp(directoryEnd + 16, kMemberAlignment);  // after the data chunk's 16 bytes

  std::vector<unsigned char> out;
  PutTag(out, "ARC ");
  PutU32(out, 0);  // header body length: the directory follows at once
  PutU32(out, members.size());

  std::size_t offset = dataStart;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    const std::size_t nameField = NameFieldLength(member.name);
    PutTag(out, "DIR ");
    PutU32(out, i);
    PutU32(out, nameField);
    out.insert(out.end(), 16, 0);
    PutU32(out, member.bytes.size());
    PutU32(out, offset);
    out.insert(out.end(), member.name.begin(), member.name.end());
    out.insert(out.end(), nameField - member.name.size(), 0);
    offset = AlignUp(offset + member.bytes.size(), kMemberAlignment);
  }
  // PutU32 has checked where each member starts; this checks where the last one ends.
  if (offset > 0xFFFFFFFFu) throw std::length_error("archive larger than 4 GiB");
  PutTag(out, "DAT ");
  PutU32(out, offset - dataStart);
  PutU32(out, members.size());
  out.resize(dataStart, 0);
  for (const Member& member : members) {
    out.insert(out.end(), member.bytes.begin(), member.bytes.end());
    out.resize(AlignUp(out.size(), kMemberAlignment), 0);
  }
  return out;
}

std::string MemberNameFor(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

}  // namespace arcpack
