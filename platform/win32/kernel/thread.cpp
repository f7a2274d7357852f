/*
 * Runs Win32 threads on detached POSIX threads. _beginthreadex fills a Thread, starts ThreadMain
 * and puts the object behind a handle; handle and running thread share ownership, so either may go
 * first. Once the thread runs, its suspend count, exit code and finished flag change only under
 * WaitLock, while the routine, argument and id stay fixed.
 */
#include <process.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/kernel/object.h"

namespace win32 {
namespace {

// 0 means that this thread has no id yet.
thread_local DWORD currentThreadId = 0;

// A thread handle: signalled once the routine has returned; it holds the
// suspend count of a thread created suspended and its exit code.
struct Thread final : Waitable {
  bool IsSignalled() const override { return finished; }

  _beginthreadex_proc_type start = nullptr;
  void* argument = nullptr;
  DWORD id = 0;
  DWORD suspendCount = 0;
  DWORD exitCode = STILL_ACTIVE;
  bool finished = false;
  std::condition_variable resumed;  // under WaitLock
};

// Ids go up in steps of 4 (0x104, 0x108, ...); the atomic add gives concurrent callers different
// ones.
DWORD NewThreadId() {
  static std::atomic<DWORD> next{0x104};
  return next.fetch_add(4);
}

void* ThreadMain(void* parameter) {
  // The running thread holds one reference to its object until it ends.
  auto* holder = static_cast<std::shared_ptr<Thread>*>(parameter);
  std::shared_ptr<Thread> owner = std::move(*holder);
  delete holder;
  currentThreadId = owner->id;
  {
    std::unique_lock lock(WaitLock());
    // Creation in the suspended state is done here: the POSIX thread already runs but waits before
    // calling the routine. With a count of 0 the wait returns at once.
    owner->resumed.wait(lock, [&] { return owner->suspendCount == 0; });
  }
  const unsigned exitCode = owner->start(owner->argument);
  // Declared after `owner`, so the lock is released before this thread drops its reference, which
  // may be the last. Exit code and flag change under one lock, so whoever sees the thread finished
  // also finds its code.
  std::lock_guard guard(WaitLock());
  owner->exitCode = exitCode;
  owner->finished = true;
  owner->WakeWaiters();
  return nullptr;
}

}  // namespace
}  // namespace win32

std::uintptr_t _beginthreadex(void*, unsigned stackSize, _beginthreadex_proc_type start, void* argument,
                              unsigned initFlag, unsigned* threadId) {
  using namespace win32;
  if (!start) return Fail(ERROR_INVALID_PARAMETER, std::uintptr_t{0});
  auto thread = std::make_shared<Thread>();
  thread->start = start;
  thread->argument = argument;
  thread->id = NewThreadId();
  thread->suspendCount = (initFlag & CREATE_SUSPENDED) ? 1 : 0;

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) {
    const long page = sysconf(_SC_PAGESIZE);
    // Rounds up to whole pages (100000 bytes with 4096-byte pages become 102400) and then to the
    // minimum, below which pthread_attr_setstacksize refuses the size.
    const std::size_t rounded = (stackSize + page - 1) / page * page;
    pthread_attr_setstacksize(&attributes, std::max<std::size_t>(rounded, PTHREAD_STACK_MIN));
  }
  // On the heap because this function may return before the new thread reads it. ThreadMain
  // deletes it; if no thread starts, the error branch must.
  auto* parameter = new std::shared_ptr<Thread>(thread);
  pthread_t posixThread;
  const int error = pthread_create(&posixThread, &attributes, ThreadMain, parameter);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    delete parameter;
    return FailFromErrno(error, std::uintptr_t{0});
  }
  if (threadId) *threadId = thread->id;
  return reinterpret_cast<std::uintptr_t>(InsertHandle(std::move(thread)));
}

// Answers the count before the call, so 1 means that the thread was released now and 0 that it was
// not suspended; the count does not drop below 0.
DWORD WINAPI ResumeThread(HANDLE handle) {
  using namespace win32;
  auto thread = LookupHandleAs<Thread>(handle);
  if (!thread) return Fail(ERROR_INVALID_HANDLE, DWORD(-1));
  std::lock_guard guard(WaitLock());
  const DWORD previous = thread->suspendCount;
  if (previous > 0 && --thread->suspendCount == 0) thread->resumed.notify_all();
  return previous;
}

BOOL WINAPI GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
  using namespace win32;
  auto thread = LookupHandleAs<Thread>(handle);
  if (!thread || !exitCode) return Fail(ERROR_INVALID_HANDLE, FALSE);
  // Until the routine has returned, the code read here is STILL_ACTIVE.
  std::lock_guard guard(WaitLock());
  *exitCode = thread->exitCode;
  return TRUE;
}

DWORD WINAPI GetThreadId(HANDLE handle) {
  using namespace win32;
  auto thread = LookupHandleAs<Thread>(handle);
  if (!thread) return Fail(ERROR_INVALID_HANDLE, DWORD{0});
  // Needs no lock: the id is set before the handle exists and does not change.
  return thread->id;
}

DWORD WINAPI GetCurrentThreadId() {
  // Threads the layer did not create (the main thread, the run-time's own) get
  // their id on first use.
  if (win32::currentThreadId == 0) win32::currentThreadId = win32::NewThreadId();
  return win32::currentThreadId;
}

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
