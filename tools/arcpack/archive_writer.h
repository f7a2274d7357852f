// Writes ".arc" archives: a header chunk, one directory entry per member, then
// the data chunk with every member aligned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arcpack {

struct Member {
  std::string name;  // stored as given; the packer passes bare upper-case names
  std::vector<unsigned char> bytes;
};

constexpr std::size_t kMemberAlignment = 16;

// The whole archive. Throws std::length_error when it would not fit the
// format's 32-bit offsets.
std::vector<unsigned char> BuildArchive(const std::vector<Member>& members);

// The name a file is stored under: its bare file name in ASCII upper case.
std::string MemberNameFor(const std::string& path);

}  // namespace arcpack
