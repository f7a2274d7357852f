/*
 * Splits, joins and rebuilds paths in code page 932 text, stepping by whole characters so that the
 * second byte of a two-byte character is not taken for a separator. SplitPath cuts a path into
 * four parts; ReplaceExtension, CombinePath and the part getters pick from those parts and put
 * them together with JoinPath.
 */
#include "engine/files/path.h"

#include <cstring>
#include <initializer_list>

#include "engine/files/cp932.h"

namespace VRN {
namespace {

// Appends the characters of [begin, end) to the text in `out`, stopping before
// a character that would not fit with the terminator.
void AppendRange(char* out, const char* begin, const char* end) {
  std::size_t length = std::strlen(out);
  for (const char* p = begin; p < end;) {
    const std::size_t n = Cp932CharLength(p);
    // One byte is kept for the terminator: at length 510 a one-byte character still fits, a
    // two-byte one does not.
    if (length + n >= kPathSize) break;
    std::memcpy(out + length, p, n);
    length += n;
    p += n;
  }
  out[length] = '\0';
}

void Append(char* out, const char* piece) { AppendRange(out, piece, piece + std::strlen(piece)); }

void CopyRange(char* out, const char* begin, const char* end) {
  out[0] = '\0';
  AppendRange(out, begin, end);
}

}  // namespace

void SplitPath(const char* path, PathParts& parts) {
  const char* rest = path;
  parts.drive[0] = '\0';
  if (path[0] != '\0' && Cp932CharLength(path) == 1 && path[1] == ':') {
    CopyRange(parts.drive, path, path + 2);
    rest = path + 2;
  }
  // The last separator and the last dot after it, found character by character.
  const char* nameStart = rest;
  const char* lastDot = nullptr;
  for (const char* p = rest; *p; p += Cp932CharLength(p)) {
    if (Cp932CharLength(p) == 2) continue;
    if (*p == '\\' || *p == '/') {
      nameStart = p + 1;
      // A dot in a folder name starts no extension: "A.B\C" gives the name "C" and an empty
      // extension.
      lastDot = nullptr;
    } else if (*p == '.') {
      lastDot = p;
    }
  }
  const char* end = nameStart + std::strlen(nameStart);
  const char* extensionStart = lastDot ? lastDot : end;
  CopyRange(parts.directory, rest, nameStart);
  CopyRange(parts.name, nameStart, extensionStart);
  CopyRange(parts.extension, extensionStart, end);
}

char* JoinPath(char* out, const char* first, const char* second, const char* third, const char* fourth) {
  // The output is emptied first, so no piece may lie in it.
  out[0] = '\0';
  for (const char* piece : {first, second, third, fourth}) Append(out, piece);
  return out;
}

char* AddTrailingBackslash(char* path) {
  if (path[0] == '\0') return JoinPath(path, ".\\", "");
  // The second byte of a two-byte character can equal a backslash, so the last whole character is
  // compared.
  if (Cp932LastChar(path) != '\\') Append(path, "\\");
  return path;
}

char* ReplaceExtension(char* out, const char* path, const char* extension) {
  PathParts parts;
  // The parts are copies, so path may be the same buffer as out.
  SplitPath(path, parts);
  return JoinPath(out, parts.drive, parts.directory, parts.name, extension);
}

char* CombinePath(char* out, const char* directoryPath, const char* filePath) {
  char directory[kPathSize];
  JoinPath(directory, directoryPath, "");
  // Without the ending backslash SplitPath would take the last folder for a file name. "D:\A" with
  // "X\B.PSD" gives "D:\A\B.PSD": the file path's own folder is dropped.
  AddTrailingBackslash(directory);
  PathParts directoryParts;
  PathParts fileParts;
  SplitPath(directory, directoryParts);
  SplitPath(filePath, fileParts);
  char fileName[kPathSize];
  JoinPath(fileName, fileParts.name, fileParts.extension);
  return JoinPath(out, directoryParts.drive, directoryParts.directory, fileName);
}

char* GetFileNamePart(char* out, const char* path) {
  PathParts parts;
  SplitPath(path, parts);
  return JoinPath(out, parts.name, parts.extension);
}

char* GetBaseNamePart(char* out, const char* path) {
  PathParts parts;
  SplitPath(path, parts);
  return JoinPath(out, parts.name, "");
}

char* GetDirectoryPart(char* out, const char* path) {
  PathParts parts;
  SplitPath(path, parts);
  return JoinPath(out, parts.drive, parts.directory);
}

}  // namespace VRN
