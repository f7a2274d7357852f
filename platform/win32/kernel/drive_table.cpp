/*
 * Combines the host root on C:, the drives from the setting and the mounted media into one list,
 * and finds a drive by letter in it. Configured drives keep their letters, and media fill the gaps
 * from D: upwards.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "platform/win32/kernel/drives.h"

namespace win32 {
namespace {

Drive HostRootDrive() { return Drive{'C', "/", DRIVE_FIXED, "", "NTFS"}; }

std::vector<Drive> ConfiguredDrives() {
  const char* setting = std::getenv("ORVANE_DRIVES");
  return setting ? ParseDriveSetting(setting) : std::vector<Drive>{};
}

// Built afresh on each question: media come and go, and the setting may change.
std::vector<Drive> AllDrives() { return AssignLetters(ConfiguredDrives(), MountedMedia()); }

}  // namespace

std::optional<Drive> FindDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // Answered first, so C: depends on neither the setting nor the media.
  if (letter == 'C') return HostRootDrive();
  // Configured letters are answered without a look at the mounted media.
  for (Drive& drive : ConfiguredDrives())
    if (drive.letter == letter) return std::move(drive);
  for (Drive& drive : AllDrives())
    if (drive.letter == letter) return std::move(drive);
  return std::nullopt;
}

std::vector<Drive> AssignLetters(std::vector<Drive> configured, std::vector<Drive> media) {
  std::vector<Drive> drives{HostRootDrive()};
  for (Drive& drive : configured) drives.push_back(std::move(drive));
  const auto taken = [&drives](char letter) {
    for (const Drive& drive : drives)
      if (drive.letter == letter) return true;
    return false;
  };
  char next = 'D';
  // With D and F configured, two media get E and G. Once Z is passed, the remaining media are left
  // out.
  for (Drive& medium : media) {
    while (next <= 'Z' && taken(next)) ++next;
    if (next > 'Z') break;
    medium.letter = next++;
    drives.push_back(std::move(medium));
  }
  return drives;
}

DWORD RootError(const Drive& drive) {
  struct stat status {};
  if (stat(drive.root.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return ERROR_SUCCESS;
  // An unreachable root on a CD-ROM or removable drive is reported as a drive without a disc, on
  // other types as a missing path.
  return drive.type == DRIVE_CDROM || drive.type == DRIVE_REMOVABLE ? ERROR_NOT_READY : ERROR_PATH_NOT_FOUND;
}

}  // namespace win32
