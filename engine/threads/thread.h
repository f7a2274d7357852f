#pragma once

#include <windows.h>

#include "engine/threads/exception_filter.h"

namespace VRN {

// An owned event handle: closed on replacement and destruction when owned.
class CEventHolder {
 public:
  CEventHolder() = default;
  CEventHolder(const CEventHolder&) = delete;
  CEventHolder& operator=(const CEventHolder&) = delete;
  ~CEventHolder() { Close(); }

  HANDLE Create(BOOL manualReset, BOOL initialState, LPCSTR name = nullptr, LPSECURITY_ATTRIBUTES attributes = nullptr);
  BOOL Close();
  HANDLE Get() const { return handle_; }

 private:
  BOOL owns_ = 1;
  HANDLE handle_ = nullptr;
};

// An owned worker thread handle.
class CThread {
 public:
  CThread() = default;
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;
  virtual ~CThread();

  HANDLE GetHandle() const { return handle_; }
  DWORD GetThreadId() const { return threadId_; }

 protected:
  // Alive while the handle exists and a zero-time wait does not find it signalled.
  bool IsAlive() const;
  void CloseThreadHandle();

  BOOL owns_ = 1;
  HANDLE handle_ = nullptr;
  DWORD threadId_ = 0;
};

// A thread with a manual-reset stop request and its start and stop protocol.
class CThreadContext : public CThread, public CExceptionFilter {
 public:
  CThreadContext();
  ~CThreadContext() override;

  virtual int Run() = 0;

  bool StartThread(unsigned stackSize, unsigned creationFlags, LPSECURITY_ATTRIBUTES security);
  bool StopThread();
  bool IsStopSignalled(DWORD milliseconds) const;
  bool SignalStop();
  void ResetThread();

 protected:
  HANDLE StopEvent() const { return stopEvent_.Get(); }

 private:
  static unsigned __stdcall ThreadEntry(void* context);
  // Signals, resumes a thread created suspended, joins and closes it.
  void JoinStopped();

  CEventHolder stopEvent_;
};

}  // namespace VRN
