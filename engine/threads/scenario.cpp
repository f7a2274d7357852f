#include "engine/threads/scenario.h"

#include <algorithm>

#include "engine/threads/critical_section_guard.h"

namespace VRN {
namespace {

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool IsSet(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

CScenario::CScenario() {
  InitializeCriticalSection(&lock_);
  readyEvent_.Create(TRUE, FALSE);
  goEvent_.Create(TRUE, FALSE);
}

CScenario::CScenario(CScenario* parent) : CScenario() {
  if (parent) parent->AddChild(this);
}

CScenario::~CScenario() {
  RemoveFromTree();
  ReleaseView();
  Stop();
  ResetThread();
  ResetEvent(readyEvent_.Get());
  ResetEvent(goEvent_.Get());
  startParam_ = 0;
  bodyResult_ = 0;
  inputThread_ = 0;
  DeleteCriticalSection(&lock_);
}

void CScenario::RemoveFromTree() {
  if (CScenario* parent = parent_.load()) {
    CriticalSectionGuard guard(parent->lock_);
    EraseValue(parent->children_, this);
    parent_ = nullptr;
  }
  // Children outlive the tree they leave: each becomes a root of its own subtree.
  CriticalSectionGuard guard(lock_);
  for (CScenario* child : children_) child->parent_ = nullptr;
  children_.clear();
}

// A child has one parent: moving it leaves the old parent's list, so that
// parent's aborts no longer reach it.
void CScenario::AddChild(CScenario* child) {
  if (CScenario* old = child->parent_.load(); old && old != this) {
    CriticalSectionGuard guard(old->lock_);
    EraseValue(old->children_, child);
  }
  CriticalSectionGuard guard(lock_);
  if (std::ranges::find(children_, child) == children_.end()) children_.push_back(child);
  child->parent_ = this;
}

template <class Step>
void CScenario::CallCaught(Step step) {
  try {
    step();
  } catch (CScenarioExitException& exception) {
    OnException(exception);
    Abort();
  } catch (CScenarioException& exception) {
    OnException(exception);
  }
}

int CScenario::Body() {
  Wait(INFINITE);
  Exit(0);
}

void CScenario::OnException(CScenarioException& exception) {
  if (exception.GetTarget() == this) return;
  if (CScenario* parent = parent_.load()) parent->Abort();
}

bool CScenario::IsRunning() const { return IsSet(goEvent_.Get()); }

bool CScenario::IsActive() const { return active_.load(std::memory_order_acquire); }

bool CScenario::IsSkipRequested() {
  CScenario* parent = parent_.load();
  if (parent && parent->IsSkipRequested()) return true;
  return IsSkipInput() != 0;
}

int CScenario::IsSkipInput() {
  if (CScenario* parent = parent_.load()) {
    if (const int answer = parent->IsSkipInput()) return answer;
  }
  if (inputThread_ == 0 || GetFocus() == nullptr) return 0;
  return (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000) ? 1 : 0;
}

int CScenario::Wait(DWORD milliseconds) {
  if (CScenario* parent = parent_.load()) {
    if (const int aborted = parent->Wait(0)) return aborted;
  }
  if (milliseconds == INFINITE) return WaitForSingleObject(StopEvent(), INFINITE) == WAIT_OBJECT_0 ? 1 : 0;

  const DWORD start = GetTickCount();
  DWORD requested = milliseconds;
  for (;;) {
    if (requested != 0 && IsSkipRequested()) requested = 0;
    const auto sinceStart = static_cast<LONG>(GetTickCount() - start);  // wraps with the tick count
    const DWORD elapsed = sinceStart < 0 ? 0 : std::min(static_cast<DWORD>(sinceStart), requested);
    const DWORD slice = std::min(requested - elapsed, kWaitSlice);
    if (WaitForSingleObject(StopEvent(), slice) == WAIT_OBJECT_0) return 1;
    if (slice == 0) return 0;
  }
}

// A child whose run is not active gets only the base abort, which ends its
// waits: its owner may be destroying it already (see EndRun), and a call
// through its virtual table would race the destruction.
bool CScenario::Abort() {
  bool result = true;
  {
    CriticalSectionGuard guard(lock_);
    for (CScenario* child : children_) {
      result = (child->IsActive() ? child->Abort() : child->CScenario::Abort()) && result;
    }
  }
  return SignalStop() && result;
}

int CScenario::Start(DWORD startParam, bool asynchronous, bool attachInput) {
  Stop();
  ResetThread();
  ResetEvent(readyEvent_.Get());
  ResetEvent(goEvent_.Get());
  bodyResult_ = 0;
  inputThread_ = 0;
  startParam_ = startParam;
  if (attachInput) inputThread_ = GetCurrentThreadId();
  active_ = true;
  if (!asynchronous) return RunSynchronously();

  if (!StartThread(0, 0, nullptr)) {
    active_ = false;
  } else {
    // The stop event comes first: an abort during SetUp also sets readyEvent,
    // and then the body must not be let go.
    const HANDLE stopOrReady[] = {StopEvent(), readyEvent_.Get()};
    if (WaitForMultipleObjects(2, stopOrReady, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) SetEvent(goEvent_.Get());
  }
  DWORD exitCode = 0;
  GetExitCodeThread(GetHandle(), &exitCode);
  return static_cast<int>(exitCode);
}

int CScenario::RunSynchronously() {
  try {
    CallCaught([this] { SetUp(); });
    SetEvent(readyEvent_.Get());
    if (Wait(0) == 0) {
      SetEvent(goEvent_.Get());
      CallCaught([this] { bodyResult_ = Body(); });
    }
  } catch (...) {
    // Whatever passes through still ends the scenario's run.
    ResetEvent(goEvent_.Get());
    CallCaught([this] { Finish(); });
    inputThread_ = 0;
    EndRun();
    throw;
  }
  ResetEvent(goEvent_.Get());
  CallCaught([this] { Finish(); });
  inputThread_ = 0;
  EndRun();
  return 0;
}

// Ends the run under the parent's lock: an abort walking the parent's children
// has then either finished with this scenario or will pass it by, so its owner
// may destroy it as soon as the run has returned.
void CScenario::EndRun() {
  CScenario* parent = parent_.load();
  if (!parent) {
    active_ = false;
    return;
  }
  CriticalSectionGuard guard(parent->lock_);
  active_ = false;
}

int CScenario::Run() {
  const DWORD self = GetCurrentThreadId();
  if (inputThread_ != 0) {
    const DWORD windowThread = FindViewThread();
    if (windowThread != 0 && windowThread != self && AttachThreadInput(self, windowThread, TRUE))
      inputThread_ = windowThread;
  }
  CallCaught([this] { SetUp(); });
  SetEvent(readyEvent_.Get());
  const HANDLE goOrStop[] = {goEvent_.Get(), StopEvent()};
  if (WaitForMultipleObjects(2, goOrStop, FALSE, INFINITE) == WAIT_OBJECT_0)
    CallCaught([this] { bodyResult_ = Body(); });
  ResetEvent(goEvent_.Get());
  Finish();
  if (inputThread_ != self) {
    if (inputThread_ != 0) AttachThreadInput(self, inputThread_, FALSE);
    inputThread_ = 0;
  }
  EndRun();
  // The thread is still running: its status is STILL_ACTIVE. Its handle is not read
  // here, as the starter may not have stored it yet.
  return static_cast<int>(STILL_ACTIVE);
}

bool CScenario::Stop() {
  if (GetHandle() && GetThreadId() != GetCurrentThreadId()) {
    if (!IsAlive()) return true;
    Abort();
    return StopThread();
  }
  // On its own thread, or without one: stop the children. Their threads are
  // joined without this scenario's lock, which a child's exit may need.
  std::vector<CScenario*> children;
  {
    CriticalSectionGuard guard(lock_);
    children = children_;
  }
  bool result = true;
  for (CScenario* child : children) result = child->Stop() && result;
  return result;
}

CView* CScenario::FindView() const {
  for (const CScenario* scenario = this; scenario; scenario = scenario->parent_.load()) {
    if (!scenario->views_.empty()) return scenario->views_.front();
  }
  return nullptr;
}

}  // namespace VRN
