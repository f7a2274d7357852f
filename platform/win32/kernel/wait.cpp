/*
 * Closes handles and turns arrays of handles into waits on the objects behind them. A wait on one
 * object is a wait on an array of one, so both entry points share the same checks before
 * WaitForObjects does the waiting.
 */
#include <algorithm>
#include <array>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/object.h"

BOOL WINAPI CloseHandle(HANDLE object) {
  if (!win32::RemoveHandle(object)) return win32::Fail(ERROR_INVALID_HANDLE, FALSE);
  return TRUE;
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  using namespace win32;
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  // On the stack: a scenario's wait slice comes here dozens of times a second.
  std::array<std::shared_ptr<Waitable>, MAXIMUM_WAIT_OBJECTS> held;  // alive while waiting
  std::array<Waitable*, MAXIMUM_WAIT_OBJECTS> objects;
  for (DWORD i = 0; i < count; ++i) {
    held[i] = LookupHandleAs<Waitable>(handles[i]);
    // One bad handle fails the call before any waiting starts; the references already taken are
    // dropped with the array.
    if (!held[i]) return Fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
    objects[i] = held[i].get();
  }
  if (waitAll) {
    // Sorting a copy brings duplicates together while objects keeps the caller's order. Pointers
    // are compared, so two handles to one object count as a duplicate too.
    std::array<Waitable*, MAXIMUM_WAIT_OBJECTS> sorted = objects;
    std::sort(sorted.begin(), sorted.begin() + count);
    if (std::adjacent_find(sorted.begin(), sorted.begin() + count) != sorted.begin() + count)
      return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  }
  return WaitForObjects(std::span<Waitable* const>(objects.data(), count), waitAll != FALSE, milliseconds);
}

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}
