/*
 * Events as waitable kernel objects behind handles: creation puts one in the handle table, and
 * setting or resetting looks it up again and changes its flag while holding the wait lock.
 */
#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/object.h"

namespace win32 {
namespace {

struct Event final : Waitable {
  Event(bool manualReset, bool initialState) : manualReset(manualReset), signalled(initialState) {}
  bool IsSignalled() const override { return signalled; }
  // An auto-reset event gives up its signal when acquired; a manual-reset one stays signalled
  // until ResetEvent.
  void Acquire() override {
    if (!manualReset) signalled = false;
  }

  const bool manualReset;
  bool signalled;
};

// Named events are not shared across calls: the program creates only unnamed ones.
template <class Change>
BOOL ChangeEvent(HANDLE handle, Change change) {
  auto event = LookupHandleAs<Event>(handle);
  if (!event) return Fail(ERROR_INVALID_HANDLE, FALSE);
  std::lock_guard guard(WaitLock());
  change(*event);
  return TRUE;
}

}  // namespace
}  // namespace win32

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  // Each call makes a new event, so a caller checking for ERROR_ALREADY_EXISTS must not find a
  // stale one.
  SetLastError(ERROR_SUCCESS);
  return win32::InsertHandle(std::make_shared<win32::Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL WINAPI SetEvent(HANDLE event) {
  return win32::ChangeEvent(event, [](win32::Event& e) {
    e.signalled = true;
    e.WakeWaiters();
  });
}

BOOL WINAPI ResetEvent(HANDLE event) {
  return win32::ChangeEvent(event, [](win32::Event& e) { e.signalled = false; });
}
