/*
 * Opens a file, named relative to the current directory, with the program the desktop has for it.
 * The full path is built and tested for reading first; the start is then repeated for as long as
 * the failure report returns true.
 */
#include "game/modes/set_up_file.h"

#include <cstdio>

#include "engine/files/failure_report.h"
#include "engine/files/file.h"
#include "engine/files/path.h"
#include "engine/window/error_report.h"

namespace {

bool IsReadable(LPCSTR path) {
  VRN::CFile file;
  const HANDLE handle = file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  return handle && handle != INVALID_HANDLE_VALUE;
}

bool ReportNotStarted(HWND owner, LPCSTR path) {
  char message[512];
  // GetLastError is read before any other call can replace the code that ShellExecuteExA left.
  VRN::GetSystemMessageText(GetLastError(), message, sizeof message);
  // The 4 extra bytes cover the line break, the two quotes and the ending null.
  char text[sizeof message + VRN::kPathSize + 4];
  std::snprintf(text, sizeof text, "%s\n\"%s\"", message, path);
  return VRN::ReportFailure(owner, text);
}

}  // namespace

int OpenSetUpFile(HWND owner, LPCSTR relativeName) {
  char directory[VRN::kPathSize] = "";
  GetCurrentDirectoryA(sizeof directory, directory);
  VRN::AddTrailingBackslash(directory);
  char path[VRN::kPathSize];
  VRN::JoinPath(path, directory, relativeName);
  if (!IsReadable(path)) return 0;
  // The file itself is handed over, never a command line: the desktop's opener
  // gets it as one argument.
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.lpVerb = "open";
  info.hwnd = owner;
  info.lpFile = path;
  info.nShow = SW_SHOW;
  while (!ShellExecuteExA(&info))
    if (!ReportNotStarted(owner, path)) return 0;
  return 1;
}
