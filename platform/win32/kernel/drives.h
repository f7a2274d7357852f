// The drive table: which host directory stands behind each drive letter.
//
// C: is the host's root "/" (a fixed disk). Other letters come from
//  - the setting ORVANE_DRIVES, entries separated by ';', each
//      LETTER=DIRECTORY[:TYPE[:LABEL]]
//    DIRECTORY is an absolute host path without ':' or ';'. TYPE is one of cdrom (the
//    default), removable, fixed, remote, ramdisk. LABEL is the volume label (the rest of
//    the entry, so it may hold ':'). Entries for C:, with a relative directory, an unknown
//    type or a malformed letter are skipped; the first entry for a letter wins. Example:
//      ORVANE_DRIVES="Q=/srv/disc:cdrom:ORVANE_DISC;R=/media/stick:removable"
//  - mounted media: optical file systems (iso9660, udf) are CD-ROM drives, file systems
//    on a block device whose /sys/block entry says removable are removable drives; their
//    labels come from /dev/disk/by-label. They take the free letters from D: upward in
//    the order of the mount table.
// Configured letters take precedence over mounted media.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

struct Drive {
  char letter = 0;  // upper case; 0 while not yet assigned
  std::string root;  // host directory
  UINT type = DRIVE_FIXED;
  std::string label;
  std::string fileSystem;
};

// The drive behind a letter (either case), or nullopt when no such drive exists.
std::optional<Drive> FindDrive(char letter);

// ERROR_SUCCESS when the drive's root directory is there; else ERROR_NOT_READY for a CD-ROM
// or removable drive (no medium) and ERROR_PATH_NOT_FOUND for others.
DWORD RootError(const Drive& drive);

// The drives named by the setting's text.
std::vector<Drive> ParseDriveSetting(std::string_view setting);

struct Mount {
  std::string device;
  std::string mountPoint;
  std::string fileSystemType;
};

// The entries of a mount table in the format of /proc/self/mounts (octal escapes decoded).
std::vector<Mount> ParseMounts(std::string_view text);
// A name of /dev/disk/by-label with its \xNN escapes decoded.
std::string DecodeLabel(std::string_view escaped);
// Mounted optical and removable media, in mount order, without letters.
std::vector<Drive> MountedMedia();
// The whole table: C:, the configured drives, then the media on the free letters from D:
// (media beyond Z: are left out).
std::vector<Drive> AssignLetters(std::vector<Drive> configured, std::vector<Drive> media);

}  // namespace win32
