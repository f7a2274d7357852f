#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/file_mode.h"
#include "platform/win32/kernel/path.h"

// Directories, devices (anything else that is not a regular file), read-only files
// (no write permission for anyone, or not writable by this process, e.g. on a
// disc) and normal files; hidden, system and archive bits are not kept on the host.
DWORD WINAPI GetFileAttributesA(LPCSTR name) {
  using namespace win32;
  const HostPath target = ResolvePath(name ? name : "");
  if (target.error != ERROR_SUCCESS) return Fail(target.error, INVALID_FILE_ATTRIBUTES);
  struct stat status {};
  if (stat(target.path.c_str(), &status) != 0) return FailFromErrno(errno, INVALID_FILE_ATTRIBUTES);
  if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  if (!S_ISREG(status.st_mode)) return FILE_ATTRIBUTE_DEVICE;  // a FIFO, socket or device: never a file
  const bool readOnly = IsReadOnlyMode(status.st_mode) || access(target.path.c_str(), W_OK) != 0;
  return readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
}
