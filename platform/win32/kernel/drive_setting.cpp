/*
 * Turns the drive setting's text into a list of drives. Entries are separated by ';' and split at
 * ':' into a root, a kind and a remainder; malformed ones are skipped without affecting the
 * others.
 */
#include <optional>

#include "platform/win32/kernel/drives.h"

namespace win32 {
namespace {

struct DriveKind {
  std::string_view name;
  UINT type;
  const char* fileSystem;
};

constexpr DriveKind kDriveKinds[] = {
    {"cdrom", DRIVE_CDROM, "CDFS"},   {"removable", DRIVE_REMOVABLE, "FAT32"}, {"fixed", DRIVE_FIXED, "NTFS"},
    {"remote", DRIVE_REMOTE, "NTFS"}, {"ramdisk", DRIVE_RAMDISK, "NTFS"},
};

std::optional<DriveKind> FindKind(std::string_view name) {
  // An entry without a kind gets the first table row, so "cdrom" must stay first.
  if (name.empty()) return kDriveKinds[0];
  for (const DriveKind& kind : kDriveKinds)
    if (kind.name == name) return kind;
  return std::nullopt;
}

// Splits off the text up to the first `separator`; the rest is left in `text`.
std::string_view TakeField(std::string_view& text, char separator) {
  const std::size_t end = text.find(separator);
  const std::string_view field = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return field;
}

// "d=/mnt/disc:cdrom:A:B" gives letter D, root "/mnt/disc", type DRIVE_CDROM and the remainder
// "A:B", since later colons are not split.
std::optional<Drive> ParseEntry(std::string_view entry) {
  if (entry.size() < 3 || entry[1] != '=') return std::nullopt;
  // Clearing bit 0x20 turns 'd' (0x64) into 'D' (0x44). C is refused below because it belongs to
  // the host root.
  const char letter = static_cast<char>(entry[0] & ~0x20);
  if (letter < 'A' || letter > 'Z' || letter == 'C') return std::nullopt;
  std::string_view rest = entry.substr(2);
  const std::string_view root = TakeField(rest, ':');
  const auto kind = FindKind(TakeField(rest, ':'));
  if (!root.starts_with('/') || !kind) return std::nullopt;
  return Drive{letter, std::string(root), kind->type, std::string(rest), kind->fileSystem};
}

}  // namespace

std::vector<Drive> ParseDriveSetting(std::string_view setting) {
  std::vector<Drive> drives;
  while (!setting.empty()) {
    auto drive = ParseEntry(TakeField(setting, ';'));
    if (!drive) continue;
    bool taken = false;
    for (const Drive& other : drives) taken = taken || other.letter == drive->letter;
    // The first valid entry for a letter wins.
    if (!taken) drives.push_back(std::move(*drive));
  }
  return drives;
}

}  // namespace win32
