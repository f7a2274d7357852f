/*
 * Replace opens, writes and commits in turn; a failed write or commit ends in Abandon, which the
 * destructor also calls.
 */
#include "game/runtime/replacing_file.h"

#include <cstdio>

CReplacingFile::CReplacingFile(LPCSTR target) {
  std::snprintf(target_, sizeof target_, "%s", target);
  std::snprintf(temporary_, sizeof temporary_, "%s.tmp", target);
}

CReplacingFile::~CReplacingFile() { Abandon(); }

DWORD CReplacingFile::Replace(const void* content, DWORD size) {
  if (!IsOpenHandle(Open(temporary_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL)))
    return 0;
  // A short write (a full disk) leaves the target as it was, whatever the report answered.
  if (Write(content, size) != size || !Commit()) {
    Abandon();
    return 0;
  }
  return size;
}

bool CReplacingFile::Commit() {
  // A true answer from the report means another try; false gives up.
  while (!FlushFileBuffers(handle_))
    if (!ReportError()) return false;
  // The handle was opened without delete sharing, so Windows would refuse the rename while it is
  // open.
  Close();
  while (!MoveFileExA(temporary_, target_, MOVEFILE_REPLACE_EXISTING))
    if (!ReportError()) return false;
  // An empty name tells Abandon that there is no temporary file left to delete.
  temporary_[0] = '\0';
  return true;
}

bool CReplacingFile::ReportError() {
  std::snprintf(name_, sizeof name_, "%s", target_);
  return CFile::ReportError();
}

void CReplacingFile::Abandon() {
  Close();
  if (temporary_[0] && GetFileAttributesA(temporary_) != INVALID_FILE_ATTRIBUTES) DeleteFileA(temporary_);
}
