// The archive's directory walk over hostile bytes: every lookup stays inside them
// and every member it answers lies inside them.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "engine/files/archive_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* name : {"MENU.PSD", "menu.psd", "A", ""}) {
    DWORD memberSize = 0;
    const DWORD offset = VRN::FindArchiveMember(data, size, name, &memberSize);
    if (offset != 0 && std::uint64_t{offset} + memberSize > size) std::abort();
  }
  return 0;
}
