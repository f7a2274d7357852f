#include "game/shell/profile_location.h"

#include <windows.h>

namespace {

bool IsExistingFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void LocateProfile(const char* program, char (&profile)[VRN::kPathSize]) {
  VRN::ReplaceExtension(profile, program, ".ini");
  if (IsExistingFile(profile)) {
    char directory[VRN::kPathSize];
    SetCurrentDirectoryA(VRN::GetDirectoryPart(directory, program));
    return;
  }
  char name[VRN::kPathSize];
  VRN::ReplaceExtension(profile, VRN::GetFileNamePart(name, program), ".ini");
}
