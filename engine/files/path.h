// Path operations over the engine's 512-byte path buffers (at most 511
// characters; longer results are cut at a character boundary). Paths use "\"
// and may start with a drive ("D:").
#pragma once

#include <cstddef>

namespace VRN {

constexpr std::size_t kPathSize = 512;

struct PathParts {
  char drive[kPathSize];      // "D:" or empty
  char directory[kPathSize];  // "\A\B\" or "A\" or empty
  char name[kPathSize];       // without extension
  char extension[kPathSize];  // ".PSD" or empty
};

// Splits as the C run-time's path split does: the extension starts at the last
// dot of the last component.
void SplitPath(const char* path, PathParts& parts);

// Each writes into `out` (kPathSize bytes) and answers it.
char* AddTrailingBackslash(char* path);  // in place; an empty path becomes ".\"
char* ReplaceExtension(char* out, const char* path, const char* extension);
char* CombinePath(char* out, const char* directoryPath, const char* filePath);
char* GetFileNamePart(char* out, const char* path);
char* GetBaseNamePart(char* out, const char* path);
char* GetDirectoryPart(char* out, const char* path);

// Concatenates the pieces into `out` (kPathSize bytes), cut to fit.
char* JoinPath(char* out, const char* first, const char* second, const char* third = "", const char* fourth = "");

}  // namespace VRN
