/*
 * Keeps one last-error code per thread and translates errno values into system codes, which the
 * failure helpers then store there.
 */
#include <cerrno>

#include "platform/win32/kernel/errors.h"

namespace {
// Thread-local, so a failure on one thread cannot overwrite the code another is about to read.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD WINAPI GetLastError() { return lastError; }
void WINAPI SetLastError(DWORD errorCode) { lastError = errorCode; }

namespace win32 {

// Several errno values share one code, so the result cannot be turned back into errno; values
// without a case become ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC: return ERROR_DISK_FULL;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EBUSY: return ERROR_BUSY;
    case ENODEV:
    case ENXIO: return ERROR_NOT_READY;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ENOSYS:
    case EOPNOTSUPP: return ERROR_NOT_SUPPORTED;
    case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace win32
