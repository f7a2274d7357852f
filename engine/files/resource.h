// Finding a resource by name, kind directory and extension over the data
// locations: the current directory, the base directory, the archive and the
// data disc's root.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/files/archive_file.h"
#include "engine/files/file_map.h"
#include "engine/files/path.h"

namespace VRN {

// Written by set-up only, read by any thread afterwards.
struct DataLocations {
  char baseDirectory[kPathSize] = "";  // ends in "\" after set-up
  char cdRomRoot[kPathSize] = "";      // ends in "\" after set-up; empty before
  CArchiveFile archive;
};

DataLocations& GetDataLocations();

// The resource's first byte, from a loose file that `map` then holds open or from
// the archive (valid while the program runs); null when it is found nowhere and
// the user ignored the report. Its size goes to outSize when given, so that
// readers of the bytes can bound themselves.
const void* OpenResource(CFileMap& map, LPCSTR name, LPCSTR kindDirectory, LPCSTR extension,
                         std::uint64_t* outSize = nullptr);

// The path of a loose resource file, for readers that open by path; never the archive.
char* ResolveResourcePath(char* out, LPCSTR name, LPCSTR kindDirectory, LPCSTR extension);

// The first root that is a CD-ROM drive with the given volume label (any CD-ROM
// drive for an empty label), trying the preferred root first; its length, 0 when none.
// driveList: roots ending in a null pointer; null means A:\ to Z:\.
std::size_t FindCdRomRoot(char* out, std::size_t outSize, LPCSTR volumeLabel, const LPCSTR* driveList,
                          LPCSTR preferredRoot);

}  // namespace VRN
