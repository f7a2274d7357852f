// Drive and volume queries over the drive table. A drive is named by its root
// "X:\" (also "X:" and "X:/"); a null root is the current directory's drive, C:.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/win32/kernel/drives.h"
#include "platform/win32/kernel/errors.h"

namespace win32 {
namespace {

// The drive letter of a root, or 0 when the text is not a drive root.
char RootLetter(const char* root) {
  if (!root) return 'C';
  const std::size_t length = std::strlen(root);
  const bool letter = length >= 2 && ((root[0] | 0x20) >= 'a' && (root[0] | 0x20) <= 'z') && root[1] == ':';
  if (!letter || length > 3 || (length == 3 && root[2] != '\\' && root[2] != '/')) return 0;
  return root[0];
}

// The volume's serial number: stable for a root and its label.
DWORD SerialOf(const Drive& drive) {
  DWORD hash = 2166136261u;
  for (const std::string* text : {&drive.root, &drive.label})
    for (unsigned char c : *text) hash = (hash ^ c) * 16777619u;
  return hash;
}

DWORD FlagsOf(const Drive& drive) {
  if (drive.type == DRIVE_CDROM) return FILE_CASE_PRESERVED_NAMES | FILE_READ_ONLY_VOLUME;
  return FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
}

// Copies as much as fits with its terminator, as the system does for volume and file system names.
void CopyName(const std::string& name, char* buffer, DWORD size) {
  if (!buffer || size == 0) return;
  const std::size_t length = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
}

}  // namespace
}  // namespace win32

UINT WINAPI GetDriveTypeA(LPCSTR rootPath) {
  using namespace win32;
  const char letter = RootLetter(rootPath);
  const auto drive = letter ? FindDrive(letter) : std::nullopt;
  return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

// A CD-ROM or removable drive whose directory is missing holds no medium (ERROR_NOT_READY).
BOOL WINAPI GetVolumeInformationA(LPCSTR rootPath, LPSTR volumeName, DWORD volumeNameSize, LPDWORD serialNumber,
                                  LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPSTR fileSystemName,
                                  DWORD fileSystemNameSize) {
  using namespace win32;
  const char letter = RootLetter(rootPath);
  if (!letter) return Fail(ERROR_INVALID_NAME, FALSE);
  const auto drive = FindDrive(letter);
  if (!drive) return Fail(ERROR_PATH_NOT_FOUND, FALSE);
  if (const DWORD error = RootError(*drive)) return Fail(error, FALSE);
  CopyName(drive->label, volumeName, volumeNameSize);
  CopyName(drive->fileSystem, fileSystemName, fileSystemNameSize);
  if (serialNumber) *serialNumber = SerialOf(*drive);
  if (maximumComponentLength) *maximumComponentLength = 255;
  if (fileSystemFlags) *fileSystemFlags = FlagsOf(*drive);
  return TRUE;
}
