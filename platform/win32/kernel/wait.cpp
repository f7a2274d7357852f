#include <algorithm>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/object.h"

BOOL WINAPI CloseHandle(HANDLE object) {
  if (!win32::RemoveHandle(object)) return win32::Fail(ERROR_INVALID_HANDLE, FALSE);
  return TRUE;
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  using namespace win32;
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  std::vector<std::shared_ptr<Waitable>> held;  // keeps the objects alive while waiting
  std::vector<Waitable*> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = LookupHandleAs<Waitable>(handles[i]);
    if (!object) return Fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
    objects.push_back(object.get());
    held.push_back(std::move(object));
  }
  if (waitAll) {
    std::vector<Waitable*> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
      return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  }
  return WaitForObjects(objects, waitAll != FALSE, milliseconds);
}

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}
