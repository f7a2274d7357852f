/*
 * Keeps the process-wide handle table and carries out waits on one or more objects. WaitForObjects
 * tests the objects under WaitLock and, when they do not satisfy the wait, lists a wait block with
 * each of them and sleeps on it. WakeWaiters notifies the listed blocks, and each woken thread
 * tests its objects again.
 */
#include "platform/win32/kernel/object.h"

#include "platform/win32/kernel/handle_table.h"

#include <algorithm>
#include <chrono>

namespace win32 {
namespace {

using KernelHandles = HandleTable<HANDLE, std::shared_ptr<KernelObject>>;

KernelHandles& Table() {
  static auto* table = new KernelHandles(0x100);  // outlives static destructors
  return *table;
}

}  // namespace

HANDLE InsertHandle(std::shared_ptr<KernelObject> object) { return Table().Insert(std::move(object)); }

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  return Table().With(handle, [](std::shared_ptr<KernelObject>* object) {
    // The pointer is copied inside With, so the caller's object stays alive even if its handle is
    // removed meanwhile.
    return object ? *object : std::shared_ptr<KernelObject>();
  });
}

bool RemoveHandle(HANDLE handle) { return Table().Remove(handle).has_value(); }

std::mutex& WaitLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

void Waitable::WakeWaiters() {
  for (WaitBlock* block : waiters) block->wake.notify_one();
}

namespace {

// Registers one wait block with every object for the lifetime of a wait.
class WaitRegistration {
 public:
  WaitRegistration(std::span<Waitable* const> objects, WaitBlock& block) : objects_(objects), block_(block) {
    for (Waitable* object : objects_) object->waiters.push_back(&block_);
  }
  ~WaitRegistration() {
    for (Waitable* object : objects_) std::erase(object->waiters, &block_);
  }
  WaitRegistration(const WaitRegistration&) = delete;
  WaitRegistration& operator=(const WaitRegistration&) = delete;

 private:
  std::span<Waitable* const> objects_;
  WaitBlock& block_;
};

// Takes what the wait is satisfied by, or answers WAIT_TIMEOUT when it is not yet.
DWORD TrySatisfy(std::span<Waitable* const> objects, bool waitAll) {
  if (waitAll) {
    // Nothing is acquired until all are signalled, so a failed attempt consumes no signal.
    if (!std::all_of(objects.begin(), objects.end(), [](Waitable* o) { return o->IsSignalled(); }))
      return WAIT_TIMEOUT;
    for (Waitable* object : objects) object->Acquire();
    return WAIT_OBJECT_0;
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->IsSignalled()) {
      // The lowest signalled index wins: with objects 1 and 2 signalled, the answer is
      // WAIT_OBJECT_0 + 1 and object 2 keeps its signal.
      objects[i]->Acquire();
      return WAIT_OBJECT_0 + static_cast<DWORD>(i);
    }
  }
  return WAIT_TIMEOUT;
}

}  // namespace

DWORD WaitForObjects(std::span<Waitable* const> objects, bool waitAll, DWORD milliseconds) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so wakes that do not satisfy the wait cannot lengthen it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  std::unique_lock lock(WaitLock());
  DWORD result = TrySatisfy(objects, waitAll);
  if (result != WAIT_TIMEOUT || milliseconds == 0) return result;

  WaitBlock block;
  // Declared after `lock` and `block`, hence destroyed first: the block leaves the waiter lists
  // while WaitLock is still held and before its condition variable is gone.
  WaitRegistration registration(objects, block);
  for (;;) {
    if (milliseconds == INFINITE) {
      block.wake.wait(lock);
    } else if (block.wake.wait_until(lock, deadline) == std::cv_status::timeout) {
      // A signal may have come just as the time ran out, so the objects are tested once more.
      return TrySatisfy(objects, waitAll);
    }
    result = TrySatisfy(objects, waitAll);
    if (result != WAIT_TIMEOUT) return result;
  }
}

}  // namespace win32
