#pragma once

#include <cstdint>

#include "engine/files/file_map.h"

namespace VRN {

// An ".arc" archive mapped whole: members are found by bare file name and used
// in place. The directory is untrusted: a walk that would leave the mapping, or
// a member that does not lie inside it, counts as not found.
class CArchiveFile : public CFileMap {
 public:
  // The member's file offset, 0 when not found; its size into outSize when given.
  DWORD FindMember(LPCSTR name, DWORD* outSize = nullptr) const;
  // The member's first byte inside the mapping, or null.
  const void* GetMember(LPCSTR name) const;
  const void* GetMember(LPCSTR name, DWORD* outSize) const;
};

// The directory walk over an archive's bytes: the member's offset, 0 when not found.
DWORD FindArchiveMember(const void* data, std::uint64_t size, LPCSTR name, DWORD* outSize);

}  // namespace VRN
