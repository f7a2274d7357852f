// The process's current directory, in the engine's form. A directory reached through
// another drive letter is still answered on C:, where every host directory also lies.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/path.h"

// Answers the length without the terminator, or the size needed with it when the buffer is too small.
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  using namespace win32;
  const std::string host = CurrentHostDirectory();
  if (host.empty()) return FailFromErrno(errno, DWORD{0});
  const std::string path = EnginePathOf(host);
  if (!buffer || size <= path.size()) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR path) {
  using namespace win32;
  const HostPath target = ResolvePath(path ? path : "");
  if (target.error != ERROR_SUCCESS) return Fail(target.error, FALSE);
  struct stat status {};
  if (stat(target.path.c_str(), &status) != 0) return FailFromErrno(errno, FALSE);
  if (!S_ISDIR(status.st_mode)) return Fail(ERROR_DIRECTORY, FALSE);
  if (chdir(target.path.c_str()) != 0) return FailFromErrno(errno, FALSE);
  return TRUE;
}
