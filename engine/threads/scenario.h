#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "engine/threads/scenario_exception.h"
#include "engine/threads/thread.h"

namespace VRN {

class CView;
class CWindowHandler;

// A sequential activity written as straight-line code that waits: SetUp, Body,
// Finish. It runs on a thread of its own (asynchronous start) or nested on its
// starter's thread (synchronous start). Scenarios form a tree: aborting one
// aborts its subtree, and every wait ends when an ancestor has been aborted.
class CScenario : public CThreadContext {
 public:
  static constexpr DWORD kWaitSlice = 15;  // ms between looks at the skip query

  CScenario();
  explicit CScenario(CScenario* parent);
  ~CScenario() override;

  int Run() override;
  virtual void SetUp() {}
  // Default: waits until aborted, then exits this scenario.
  virtual int Body();
  virtual void Finish() {}
  // Default: an exception aimed past this scenario aborts the parent.
  virtual void OnException(CScenarioException& exception);
  virtual bool IsRunning() const;
  // From Start until Finish has returned: the scenario may still read its tree and views.
  bool IsActive() const;
  virtual bool IsSkipRequested();
  virtual int IsSkipInput();
  // Non-zero when this scenario or an ancestor has been aborted. A skip cuts
  // the wait short and answers 0.
  virtual int Wait(DWORD milliseconds);
  // Signals this scenario and its descendants: an override runs only while
  // that scenario's run is active.
  virtual bool Abort();

  int Start(DWORD startParam, bool asynchronous, bool attachInput);
  bool Stop();
  [[noreturn]] void Exit(int value) { Exit(this, value); }
  [[noreturn]] static void Exit(CScenario* target, int value) { throw CScenarioExitException(target, value); }

  void AddChild(CScenario* child);
  CScenario* GetParent() const { return parent_.load(); }

  // The binding to views is the window layer's (engine/window/scenario_view_link.cpp):
  // a scenario keeps its end of it but knows views only by address.
  void BindView(CView* view);
  void UnbindView(CView* view);
  // The first view bound to this scenario or to its nearest ancestor that has one.
  CView* FindView() const;
  // The handler that answers an object query sent to the parent window of
  // FindView's view: its window handle is the frame window's.
  CWindowHandler* FindFrameHandler() const;

  DWORD GetStartParam() const { return startParam_; }
  int GetBodyResult() const { return bodyResult_; }
  DWORD GetInputThread() const { return inputThread_; }

 private:
  // Calls a step, turning the scenario exceptions into their effects.
  template <class Step>
  void CallCaught(Step step);
  void RemoveFromTree();
  int RunSynchronously();
  void EndRun();
  // Unbinds FindView's view when it and this scenario are bound to each other.
  void ReleaseView();
  // The thread of FindView's window, or 0.
  DWORD FindViewThread() const;

  DWORD startParam_ = 0;
  int bodyResult_ = 0;
  DWORD inputThread_ = 0;
  std::atomic<bool> active_{false};
  CEventHolder readyEvent_;
  CEventHolder goEvent_;
  std::atomic<CScenario*> parent_{nullptr};
  std::vector<CScenario*> children_;  // oldest first, under lock_
  CView* viewLink_ = nullptr;         // the view whose scenario list holds this scenario
  std::vector<CView*> views_;
  mutable CRITICAL_SECTION lock_;
};

}  // namespace VRN
