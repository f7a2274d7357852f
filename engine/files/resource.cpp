/*
 * Turns a resource name into an open file, an archive member or a path, and finds the CD-ROM drive
 * that holds the data. OpenResource and ResolveResourcePath both pass the name through Normalise
 * and then try the locations in a fixed order; the first hands back bytes and can use the archive,
 * the second hands back only a path. Both read the shared DataLocations, so it must be filled
 * before they are called. FindCdRomRoot stands apart and writes the root to the caller's buffer.
 */
#include "engine/files/resource.h"

#include <cstring>

#include "engine/files/cp932.h"
#include "engine/files/file.h"
#include "engine/files/picture_report.h"

namespace VRN {
namespace {

// A resource name split into what each location is searched with.
struct ResourceName {
  char full[kPathSize];             // upper case, with extension and its own directory
  char filePart[kPathSize];         // "PIC1.PSD"
  char searchDirectory[kPathSize];  // kind directory + "\" + the name's directory: "SYSTEM\X\"
};

bool EndsWithExtension(const char* name, const char* extension) {
  const std::size_t length = std::strlen(name);
  const std::size_t extensionLength = std::strlen(extension);
  if (length < extensionLength) return false;
  // The tail must start on a character boundary to be compared as text.
  const char* tail = name + length - extensionLength;
  // Walks whole characters from the start, because a byte in the middle of a CP932 string does not
  // show by itself whether it begins a character.
  const char* p = name;
  while (p < tail) p += Cp932CharLength(p);
  return p == tail && Cp932CompareNoCase(tail, extension) == 0;
}

void Normalise(ResourceName& out, const char* name, const char* kindDirectory, const char* extension) {
  // The extension is added only when missing: with ".PSD", both "x\pic1" and "x\pic1.psd" become
  // "X\PIC1.PSD".
  JoinPath(out.full, name, EndsWithExtension(name, extension) ? "" : extension);
  Cp932ToUpper(out.full);
  PathParts parts;
  SplitPath(out.full, parts);
  JoinPath(out.filePart, parts.name, parts.extension);
  // Tested by character, since the byte of "\" can also be the second half of a CP932 character.
  const bool needsSeparator = kindDirectory[0] != '\0' && Cp932LastChar(kindDirectory) != '\\';
  JoinPath(out.searchDirectory, kindDirectory, needsSeparator ? "\\" : "", parts.drive, parts.directory);
}

const void* OpenLoose(CFileMap& map, const char* path, std::uint64_t* outSize) {
  const void* data = map.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (data && outSize) *outSize = map.GetDataSize();
  return data;
}

}  // namespace

DataLocations& GetDataLocations() {
  // Built on the first call; every caller gets a reference to the same object.
  static DataLocations locations;
  return locations;
}

namespace {

const void* LocateResource(CFileMap& map, const ResourceName& resource, std::uint64_t* outSize) {
  const DataLocations& locations = GetDataLocations();
  char path[kPathSize];

  // A file in the current directory ends the search even when it cannot be opened, while a failed
  // open in the base directory below goes on to the archive.
  if (IsRegularFile(resource.filePart)) return OpenLoose(map, resource.filePart, outSize);
  if (IsRegularFile(JoinPath(path, locations.baseDirectory, resource.filePart))) {
    if (const void* data = OpenLoose(map, path, outSize)) return data;
  }
  DWORD memberSize = 0;
  if (const void* member = locations.archive.GetMember(resource.filePart, &memberSize)) {
    if (outSize) *outSize = memberSize;
    return member;
  }
  JoinPath(path, locations.baseDirectory, resource.searchDirectory, resource.filePart);
  // Without a disc root the base path stands as the last candidate. With one, the base file must
  // exist and open, or the disc path takes its place.
  if (locations.cdRomRoot[0] != '\0') {
    if (IsRegularFile(path)) {
      if (const void* data = OpenLoose(map, path, outSize)) return data;
    }
    JoinPath(path, locations.cdRomRoot, resource.searchDirectory, resource.filePart);
  }
  // Made whether or not the file exists, so that a missing resource is reported.
  return OpenLoose(map, path, outSize);
}

}  // namespace

const void* OpenResource(CFileMap& map, LPCSTR name, LPCSTR kindDirectory, LPCSTR extension, std::uint64_t* outSize) {
  if (!name || name[0] == '\0') return nullptr;
  ResourceName resource;
  Normalise(resource, name, kindDirectory ? kindDirectory : "", extension ? extension : "");
  const void* data = LocateResource(map, resource, outSize);
  if (data) RememberResourceName(data, resource.filePart);
  return data;
}

char* ResolveResourcePath(char* out, LPCSTR name, LPCSTR kindDirectory, LPCSTR extension) {
  out[0] = '\0';
  if (!name || name[0] == '\0') return out;
  ResourceName resource;
  Normalise(resource, name, kindDirectory ? kindDirectory : "", extension ? extension : "");
  const DataLocations& locations = GetDataLocations();

  // The out buffer doubles as work space: a later candidate overwrites an earlier one, and the
  // first that exists stays in it.
  if (IsRegularFile(JoinPath(out, locations.baseDirectory, resource.filePart))) return out;
  if (IsRegularFile(JoinPath(out, locations.baseDirectory, resource.searchDirectory, resource.filePart))) return out;
  // The disc path is returned without a check that the file exists; the full name is the fallback
  // only when no disc root is set.
  if (locations.cdRomRoot[0] != '\0')
    return JoinPath(out, locations.cdRomRoot, resource.searchDirectory, resource.filePart);
  return JoinPath(out, resource.full, "");
}

namespace {

constexpr LPCSTR kAllDriveRoots[] = {"A:\\", "B:\\", "C:\\", "D:\\", "E:\\", "F:\\", "G:\\", "H:\\", "I:\\",
                                     "J:\\", "K:\\", "L:\\", "M:\\", "N:\\", "O:\\", "P:\\", "Q:\\", "R:\\",
                                     "S:\\", "T:\\", "U:\\", "V:\\", "W:\\", "X:\\", "Y:\\", "Z:\\", nullptr};

bool IsDataDisc(const char* root, const char* volumeLabel) {
  if (GetDriveTypeA(root) != DRIVE_CDROM) return false;
  if (volumeLabel[0] == '\0') return true;  // any CD-ROM drive, with or without a disc
  char volumeName[kPathSize] = "";
  char fileSystemName[kPathSize] = "";
  // The call fails for a drive without a disc, and the cleared name then cannot match the
  // non-empty label.
  if (!GetVolumeInformationA(root, volumeName, sizeof volumeName, nullptr, nullptr, nullptr, fileSystemName,
                             sizeof fileSystemName))
    volumeName[0] = '\0';
  return Cp932CompareNoCase(volumeName, volumeLabel) == 0;
}

std::size_t CopyIfFits(char* out, std::size_t outSize, const char* root) {
  const std::size_t length = std::strlen(root);
  // The terminator needs room too: "D:\" has length 3 and needs an outSize of 4. The 0 makes
  // FindCdRomRoot go on to the next root.
  if (length >= outSize) return 0;
  std::memcpy(out, root, length + 1);
  return length;
}

}  // namespace

std::size_t FindCdRomRoot(char* out, std::size_t outSize, LPCSTR volumeLabel, const LPCSTR* driveList,
                          LPCSTR preferredRoot) {
  if (!out || outSize == 0) return 0;
  const char* label = volumeLabel ? volumeLabel : "";
  if (preferredRoot && preferredRoot[0] != '\0' && IsDataDisc(preferredRoot, label)) {
    if (const std::size_t length = CopyIfFits(out, outSize, preferredRoot)) return length;
  }
  for (const LPCSTR* root = driveList ? driveList : kAllDriveRoots; *root; ++root) {
    if (IsDataDisc(*root, label)) {
      if (const std::size_t length = CopyIfFits(out, outSize, *root)) return length;
    }
  }
  return 0;
}

}  // namespace VRN
