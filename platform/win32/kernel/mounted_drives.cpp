/*
 * Turns the host's mount table into drives for optical discs and removable media. MountedMedia
 * reads the table, ParseMounts splits it into decoded records, and MediumOf keeps or drops a
 * record by its file system type and by the removable flag that /sys holds for its device. A
 * record that is kept gets its volume label from the links in /dev/disk/by-label, whose names
 * DecodeLabel unescapes. No result is stored here between calls.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/win32/kernel/drives.h"
#include "platform/win32/kernel/small_file.h"

namespace win32 {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The mount table writes blanks and backslashes in names as \ooo.
std::string DecodeOctal(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
        IsOctalDigit(field[i + 3])) {
      // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits
      // after it is copied as it stands.
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// Cuts the field off the front of `line`, so repeated calls walk along it. An exhausted line gives
// an empty field, by which ParseMounts recognises a line that is too short.
std::string_view NextField(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

std::filesystem::path Canonical(const std::filesystem::path& path) {
  std::error_code error;
  auto canonical = std::filesystem::canonical(path, error);
  return error ? std::filesystem::path{} : canonical;
}

// A partition's removable flag sits on its disk, one level up in /sys.
bool IsRemovable(const std::string& device) {
  const auto node = Canonical(device);
  if (node.empty() || node.parent_path() != "/dev") return false;
  // The entry in /sys/class/block is a link; only its resolved path has the disk's directory as
  // the parent of a partition's.
  const auto block = Canonical("/sys/class/block" / node.filename());
  if (block.empty()) return false;
  // A whole disk has the flag in its own directory. A partition such as sdb1 has none there, so
  // the read falls through to sdb. The first file that can be read decides.
  for (const auto& directory : {block, block.parent_path()}) {
    if (auto flag = ReadFileHead((directory / "removable").string(), 8)) return !flag->empty() && (*flag)[0] == '1';
  }
  return false;
}

std::string LabelOf(const std::string& device) {
  const auto node = Canonical(device);
  if (node.empty()) return {};
  std::error_code error;
  // With the error code passed in, a missing by-label directory gives an empty range instead of an
  // exception, and the label stays empty.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", error)) {
    if (Canonical(entry.path()) == node) return DecodeLabel(entry.path().filename().string());
  }
  return {};
}

std::string RemovableFileSystemName(const std::string& type) {
  if (type == "vfat") return "FAT32";
  if (type == "msdos") return "FAT";
  if (type == "exfat") return "exFAT";
  if (type.starts_with("ntfs") || type == "fuseblk") return "NTFS";
  std::string name = type;
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name;
}

std::optional<Drive> MediumOf(const Mount& mount) {
  if (mount.mountPoint == "/") return std::nullopt;  // that is C:
  // Optical file systems are accepted by type alone, before the device is looked at, so a mounted
  // disc image counts too.
  if (mount.fileSystemType == "iso9660" || mount.fileSystemType == "udf") {
    return Drive{0, mount.mountPoint, DRIVE_CDROM, LabelOf(mount.device),
                 mount.fileSystemType == "udf" ? "UDF" : "CDFS"};
  }
  if (mount.device.starts_with("/dev/") && IsRemovable(mount.device)) {
    return Drive{0, mount.mountPoint, DRIVE_REMOVABLE, LabelOf(mount.device),
                 RemovableFileSystemName(mount.fileSystemType)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Mount> ParseMounts(std::string_view text) {
  std::vector<Mount> mounts;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; the clamp keeps remove_prefix within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::string_view device = NextField(line);
    const std::string_view mountPoint = NextField(line);
    const std::string_view type = NextField(line);
    if (type.empty()) continue;
    // Decoding waits until the fields are split, since a decoded blank in a mount point would
    // otherwise end the field early.
    mounts.push_back({DecodeOctal(device), DecodeOctal(mountPoint), std::string(type)});
  }
  return mounts;
}

std::string DecodeLabel(std::string_view escaped) {
  std::string label;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped.substr(i, 2) == "\\x" && i + 3 < escaped.size() && HexDigit(escaped[i + 2]) >= 0 &&
        HexDigit(escaped[i + 3]) >= 0) {
      // "\x20" gives 2 * 16 + 0 = 32, a blank.
      label += static_cast<char>(HexDigit(escaped[i + 2]) * 16 + HexDigit(escaped[i + 3]));
      i += 3;
    } else {
      label += escaped[i];
    }
  }
  return label;
}

std::vector<Drive> MountedMedia() {
  std::vector<Drive> media;
  const auto table = ReadFileHead("/proc/self/mounts");
  if (!table) return media;
  for (const Mount& mount : ParseMounts(*table)) {
    if (auto medium = MediumOf(mount)) media.push_back(std::move(*medium));
  }
  return media;
}

}  // namespace win32
