// The thread's last error, and the system error codes that stand for OS errors.
#pragma once

#include <windows.h>

namespace win32 {

DWORD ErrorFromErrno(int error);
// Sets the last error from errno and answers the given failure value, for the
// usual "fail with the last error set" return of a call.
template <class T>
T FailFromErrno(int error, T failure) {
  SetLastError(ErrorFromErrno(error));
  return failure;
}
template <class T>
T Fail(DWORD error, T failure) {
  SetLastError(error);
  return failure;
}

}  // namespace win32
