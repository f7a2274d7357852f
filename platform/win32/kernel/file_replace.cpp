// Flushing a file to the disk, renaming one over another and deleting one: what
// a writer needs to replace a file whole, so that a crash leaves the old or the
// new bytes and never a torn file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/file_mode.h"
#include "platform/win32/kernel/file_object.h"
#include "platform/win32/kernel/path.h"

BOOL WINAPI FlushFileBuffers(HANDLE handle) {
  using namespace win32;
  const auto file = LookupHandleAs<File>(handle);
  if (!file) return Fail(ERROR_INVALID_HANDLE, FALSE);
  if (!file->writable) return Fail(ERROR_ACCESS_DENIED, FALSE);
  if (fsync(file->descriptor) != 0) return FailFromErrno(errno, FALSE);
  return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR existing, LPCSTR target, DWORD flags) {
  using namespace win32;
  const HostPath from = ResolvePath(existing ? existing : "");
  if (from.error != ERROR_SUCCESS) return Fail(from.error, FALSE);
  const HostPath to = ResolvePath(target ? target : "");
  if (to.error != ERROR_SUCCESS && to.error != ERROR_FILE_NOT_FOUND) return Fail(to.error, FALSE);
  struct stat status {};
  if (stat(to.path.c_str(), &status) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS, FALSE);
    // As on the system, a read-only file is not replaced.
    if (S_ISDIR(status.st_mode) || IsReadOnlyMode(status.st_mode)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  }
  if (rename(from.path.c_str(), to.path.c_str()) != 0) return FailFromErrno(errno, FALSE);
  return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR name) {
  using namespace win32;
  const HostPath target = ResolvePath(name ? name : "");
  if (target.error != ERROR_SUCCESS) return Fail(target.error, FALSE);
  struct stat status {};
  if (stat(target.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return Fail(ERROR_ACCESS_DENIED, FALSE);
  if (unlink(target.path.c_str()) != 0) return FailFromErrno(errno, FALSE);
  return TRUE;
}
