/*
 * Checks a folder or file name taken from a save, part by part, and reports one that is refused.
 */
#include "game/runtime/saved_path.h"

#include <cstdio>
#include <string>

#include "engine/files/cp932.h"
#include "engine/files/failure_report.h"

bool IsInsideDataFolders(std::string_view savedPath) {
  const std::string path(savedPath);  // zero-terminated for the character walk
  std::string part;
  // The walk takes one step past the last byte, so the end closes the final part too: "a\.." is
  // refused there.
  for (std::size_t i = 0; i <= path.size();) {
    const bool end = i == path.size();
    const std::size_t length = end ? 1 : VRN::Cp932CharLength(path.c_str() + i);
    const bool separator = end || (length == 1 && (path[i] == '\\' || path[i] == '/'));
    if (!end && length == 1 && path[i] == ':') return false;
    if (separator) {
      // An empty part at 0 is a leading separator, hence a root; later ones, as in "a//b", pass.
      if (part == ".." || (part.empty() && i == 0 && !end)) return false;
      part.clear();
    } else {
      part.append(path, i, length);
    }
    i += length;
  }
  return true;
}

void ReportUnusableSavedPath(std::string_view savedPath) {
  char message[512];
  VRN::GetSystemMessageText(ERROR_FILE_NOT_FOUND, message, sizeof message);
  char text[sizeof message + 600];
  std::snprintf(text, sizeof text, "%s\n\"%.*s\"", message, static_cast<int>(savedPath.size()), savedPath.data());
  VRN::ReportFileFailure(text);
}
