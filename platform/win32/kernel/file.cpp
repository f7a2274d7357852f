// File handles. Share modes are accepted and not enforced (the host has no
// mandatory sharing); overlapped I/O and template files are not offered.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/file_object.h"
#include "platform/win32/kernel/path.h"

namespace win32 {
namespace {

struct Existing {
  bool exists = false;
  bool directory = false;
};

Existing Inspect(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  return {true, S_ISDIR(status.st_mode)};
}

// The open flags for a disposition, or -1 with the last error set when it cannot apply.
int DispositionFlags(DWORD disposition, Existing existing, bool writable) {
  switch (disposition) {
    case CREATE_NEW:
      return existing.exists ? Fail(ERROR_FILE_EXISTS, -1) : O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return existing.exists ? 0 : Fail(ERROR_FILE_NOT_FOUND, -1);
    case OPEN_ALWAYS: return O_CREAT;
    case TRUNCATE_EXISTING:
      if (!writable) return Fail(ERROR_INVALID_PARAMETER, -1);
      return existing.exists ? O_TRUNC : Fail(ERROR_FILE_NOT_FOUND, -1);
    default: return Fail(ERROR_INVALID_PARAMETER, -1);
  }
}

// A handle without any access still answers size and time queries; the host asks for
// read permission to give one.
int AccessFlags(bool readable, bool writable) {
  if (readable && writable) return O_RDWR;
  return writable ? O_WRONLY : O_RDONLY;
}

bool IsRegularFile(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

std::shared_ptr<File> FileOf(HANDLE handle) {
  auto file = LookupHandleAs<File>(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

}  // namespace
}  // namespace win32

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE) {
  using namespace win32;
  const HostPath target = ResolvePath(name ? name : "");
  if (target.error != ERROR_SUCCESS && target.error != ERROR_FILE_NOT_FOUND)
    return Fail(target.error, INVALID_HANDLE_VALUE);
  const bool readable = desiredAccess & GENERIC_READ;
  const bool writable = desiredAccess & GENERIC_WRITE;
  const Existing existing = Inspect(target.path);
  const int disposition = DispositionFlags(creationDisposition, existing, writable);
  if (disposition < 0) return INVALID_HANDLE_VALUE;
  if (existing.directory) return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);

  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  // Opened without waiting, so that a FIFO or a device named like a file cannot block the
  // caller: a file handle is only ever a regular file's.
  const int descriptor =
      open(target.path.c_str(), AccessFlags(readable, writable) | disposition | O_CLOEXEC | O_NONBLOCK, mode);
  if (descriptor < 0) return FailFromErrno(errno, INVALID_HANDLE_VALUE);
  if (!IsRegularFile(descriptor)) {
    close(descriptor);
    return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  const bool reported = existing.exists && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  SetLastError(reported ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return InsertHandle(std::make_shared<File>(descriptor, readable, writable));
}

// Reads until the count is met or the file ends; at the end of the file it reads 0 bytes and succeeds.
BOOL WINAPI ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  using namespace win32;
  if (read) *read = 0;
  if (overlapped) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->readable) return Fail(ERROR_ACCESS_DENIED, FALSE);
  DWORD done = 0;
  while (done < toRead) {
    const ssize_t got = ::read(file->descriptor, static_cast<char*>(buffer) + done, toRead - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FailFromErrno(errno, FALSE);
    if (got == 0) break;
    done += static_cast<DWORD>(got);
    if (read) *read = done;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
  using namespace win32;
  if (written) *written = 0;
  if (overlapped) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const auto file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->writable) return Fail(ERROR_ACCESS_DENIED, FALSE);
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t put = ::write(file->descriptor, static_cast<const char*>(buffer) + done, toWrite - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return FailFromErrno(errno, FALSE);
    done += static_cast<DWORD>(put);
    if (written) *written = done;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// The last error is cleared on success: a size whose low word is INVALID_FILE_SIZE is told
// from a failure by it.
DWORD WINAPI GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  using namespace win32;
  const auto file = FileOf(handle);
  if (!file) return INVALID_FILE_SIZE;
  struct stat status {};
  if (fstat(file->descriptor, &status) != 0) return FailFromErrno(errno, INVALID_FILE_SIZE);
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

// Without a high word the distance is a signed 32-bit value and the new position must fit
// in 32 bits; with it, both form one signed 64-bit distance.
DWORD WINAPI SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
  using namespace win32;
  const auto file = FileOf(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  const std::int64_t move =
      distanceHigh ? static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distanceHigh)) << 32) |
                                               static_cast<DWORD>(distance))
                   : distance;
  int whence = SEEK_SET;
  switch (method) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  }
  const off_t base = whence == SEEK_SET ? 0 : lseek(file->descriptor, 0, whence);
  if (base < 0) return FailFromErrno(errno, INVALID_SET_FILE_POINTER);
  const std::int64_t target = static_cast<std::int64_t>(base) + move;
  if (target < 0) return Fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
  if (!distanceHigh && target > 0xFFFFFFFF) return Fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  if (lseek(file->descriptor, static_cast<off_t>(target), SEEK_SET) < 0)
    return FailFromErrno(errno, INVALID_SET_FILE_POINTER);
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(target) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(target);
}
