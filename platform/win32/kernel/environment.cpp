// The process's environment: how the program hands a setting to the layers under
// it (the desktop backend reads its own variables when it starts).
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/win32/kernel/errors.h"

// A null value removes the variable; a name with '=' or no name is refused.
BOOL WINAPI SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  using namespace win32;
  if (!name || !*name || std::strchr(name, '=')) return Fail(ERROR_INVALID_PARAMETER, FALSE);
  const int result = value ? setenv(name, value, 1) : unsetenv(name);
  if (result != 0) return FailFromErrno(errno, FALSE);
  return TRUE;
}
