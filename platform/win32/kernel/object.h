// Kernel objects behind HANDLE values: one process-wide handle table, and the
// waitable objects (events, threads) with the wait that serves them all.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace win32 {

struct KernelObject {
  virtual ~KernelObject() = default;
};

// Holds a handle-table entry open; files and mappings keep their descriptors here.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
bool RemoveHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// The one lock under which every waitable object's state changes and is tested,
// so that a wait for several objects sees them all at one instant.
std::mutex& WaitLock();

// One waiting thread: registered with each object it waits on, woken alone.
struct WaitBlock {
  std::condition_variable wake;
};

struct Waitable : KernelObject {
  // All of these are called with WaitLock held.
  virtual bool IsSignalled() const = 0;
  // Consumes the signal a satisfied wait took (auto-reset events).
  virtual void Acquire() {}
  void WakeWaiters();

  std::vector<WaitBlock*> waiters;
};

// WAIT_OBJECT_0 + index, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
DWORD WaitForObjects(std::span<Waitable* const> objects, bool waitAll, DWORD milliseconds);

}  // namespace win32
