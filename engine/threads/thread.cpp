/*
 * Starts, stops and joins a worker thread around a manual-reset stop event. Stopping is
 * cooperative: the event is set and the join waits without limit, so Run has to watch the event
 * and return. A join must come from another thread, since a thread that waits for its own end
 * never gets there.
 */
#include "engine/threads/thread.h"

#include <process.h>

namespace VRN {

HANDLE CEventHolder::Create(BOOL manualReset, BOOL initialState, LPCSTR name, LPSECURITY_ATTRIBUTES attributes) {
  if (owns_ && handle_) CloseHandle(handle_);
  owns_ = 1;
  handle_ = CreateEventA(attributes, manualReset, initialState, name);
  return handle_;
}

BOOL CEventHolder::Close() {
  if (!handle_) return 0;
  const BOOL closed = owns_ ? CloseHandle(handle_) : TRUE;
  handle_ = nullptr;
  return closed;
}

CThread::~CThread() { CloseThreadHandle(); }

bool CThread::IsAlive() const { return handle_ && WaitForSingleObject(handle_, 0) != WAIT_OBJECT_0; }

void CThread::CloseThreadHandle() {
  if (owns_ && handle_) CloseHandle(handle_);
  owns_ = 1;
  handle_ = nullptr;
  threadId_ = 0;
}

CThreadContext::CThreadContext() {
  stopEvent_.Create(TRUE, FALSE);
  ResetEvent(stopEvent_.Get());
}

CThreadContext::~CThreadContext() {
  // The thread is joined before the event it may be waiting on is closed. Members of a derived
  // class are already gone here, so a class whose Run uses them must stop the thread in its own
  // destructor.
  ResetThread();
  stopEvent_.Close();
}

void CThreadContext::JoinStopped() {
  SignalStop();
  // A thread created suspended must run to see the stop request.
  for (;;) {
    // ResumeThread answers the suspend count before the call: a thread suspended twice gives 2, 1
    // and then 0, which means it was already running. DWORD(-1) is a failed call.
    const DWORD previous = ResumeThread(handle_);
    if (previous == 0 || previous == DWORD(-1)) break;
  }
  WaitForSingleObject(handle_, INFINITE);
}

bool CThreadContext::StartThread(unsigned stackSize, unsigned creationFlags, LPSECURITY_ATTRIBUTES security) {
  if (IsAlive()) JoinStopped();
  CloseThreadHandle();
  // Joining an earlier thread leaves the event set, and the new thread would take that as its own
  // stop request.
  ResetEvent(stopEvent_.Get());
  unsigned id = 0;
  handle_ = reinterpret_cast<HANDLE>(_beginthreadex(security, stackSize, ThreadEntry, this, creationFlags, &id));
  threadId_ = handle_ ? id : 0;
  return handle_ != nullptr;
}

// A thread that ended after it was asked to (an abort wakes it at once) still
// has its handle closed here: the answer is whether the handle was closed.
bool CThreadContext::StopThread() {
  if (!handle_) return false;
  JoinStopped();
  const bool closed = CloseHandle(handle_) != FALSE;
  handle_ = nullptr;
  return closed;
}

bool CThreadContext::IsStopSignalled(DWORD milliseconds) const {
  return WaitForSingleObject(stopEvent_.Get(), milliseconds) == WAIT_OBJECT_0;
}

bool CThreadContext::SignalStop() { return SetEvent(stopEvent_.Get()) != FALSE; }

void CThreadContext::ResetThread() {
  if (IsAlive()) JoinStopped();
  CloseThreadHandle();
  ResetEvent(stopEvent_.Get());
}

unsigned __stdcall CThreadContext::ThreadEntry(void* context) {
  return static_cast<unsigned>(static_cast<CThreadContext*>(context)->Run());
}

}  // namespace VRN
