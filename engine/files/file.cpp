/*
 * Wraps a Win32 file handle so that a failed open, read or write is put to the user, and the call
 * is repeated while ReportError answers true. The calls leave their error code in the thread's
 * last-error value, which ReportError picks up together with the stored name. Once a retry is
 * refused, later failures on this object stay quiet until Close, which Open runs first, turns
 * reporting back on.
 */
#include "engine/files/file.h"

#include <cstdio>
#include <cstring>

#include "engine/files/failure_report.h"

namespace VRN {

CFileObj::~CFileObj() {
  if (owns_ && IsOpenHandle(handle_)) CloseHandle(handle_);
}

CFile::CFile(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes) {
  Open(name, desiredAccess, shareMode, creationDisposition, flagsAndAttributes);
}

CFile::~CFile() = default;

HANDLE CFile::Open(LPCSTR name, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                   DWORD flagsAndAttributes) {
  Close();
  do {
    handle_ = CreateFileA(name ? name : "", desiredAccess, shareMode, nullptr, creationDisposition, flagsAndAttributes,
                          nullptr);
    // Stored inside the loop because ReportError, run by the loop condition, quotes it.
    std::snprintf(name_, sizeof name_, "%s", name ? name : "");
  } while (!IsOpenHandle(handle_) && ReportError());
  return handle_;
}

DWORD CFile::Read(void* buffer, DWORD count) {
  DWORD read = 0;
  do {
    SetLastError(ERROR_SUCCESS);  // an end of file is no failure, whatever an earlier call left
    if (!ReadFile(handle_, buffer, count, &read, nullptr)) read = 0;
  } while (read == 0 && ReportError());
  return read;
}

DWORD CFile::Write(const void* buffer, DWORD count) {
  DWORD written = 0;
  do {
    // A zero count with no error set, as when count is 0, then ends the loop without a report.
    SetLastError(ERROR_SUCCESS);
    if (!WriteFile(handle_, buffer, count, &written, nullptr)) written = 0;
  } while (written == 0 && ReportError());
  return written;
}

std::uint64_t CFile::GetSize() const {
  DWORD high = 0;
  const DWORD low = GetFileSize(handle_, &high);
  // With high 1 and low 5 the size is 4294967301.
  return (std::uint64_t{high} << 32) | low;
}

void CFile::Close() {
  if (IsOpenHandle(handle_)) CloseHandle(handle_);
  handle_ = nullptr;
  owns_ = 1;
  name_[0] = '\0';
  reportErrors_ = 1;
}

bool CFile::ReportError() {
  if (!reportErrors_) return false;
  const DWORD error = GetLastError();
  if (error == ERROR_SUCCESS) return false;

  char message[512];
  GetSystemMessageText(error, message, sizeof message);
  char text[sizeof message + 3 + kNameSize];
  std::snprintf(text, sizeof text, "%s\n\"%s\"", message, name_);
  const bool retry = ReportFileFailure(text);
  if (!retry) reportErrors_ = 0;
  // Showing the report can change the last error, so the failure's own code is put back for the
  // caller.
  SetLastError(error);
  return retry;
}

bool IsRegularFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace VRN
