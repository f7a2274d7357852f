#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "engine/window/handler_messages.h"
#include "engine/window/wnd.h"

namespace VRN {

// A member of a window's handler tree. A message travels from the newest
// handler to the oldest, into a handler's attached handlers before the handler
// itself, then to the window object and the window's default processing; it
// stops wherever an operation answers without passing it on. Tree operations
// called on another thread than the window's are sent to the window's thread.
class CWindowHandler : public CWnd {
 public:
  // Attaches itself to `parent` (newest child) when one is given.
  explicit CWindowHandler(CWindowHandler* parent = nullptr);
  virtual ~CWindowHandler();

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual int PreTranslateMessage(MSG* message);
  virtual void PreCreateWindow(CREATESTRUCTA& record);
  virtual void OnWindowCreated() {}
  virtual int CanClose() { return 1; }
  // 0 asks for the message loop to end when the window closes.
  virtual int KeepRunning() { return 1; }
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam);

#define VRN_DECLARE_OPERATION(operation, message) virtual LRESULT operation(WPARAM wParam, LPARAM lParam);
  VRN_HANDLER_MESSAGES(VRN_DECLARE_OPERATION)
#undef VRN_DECLARE_OPERATION

  void AddHandler(CWindowHandler* handler);
  void AddSibling(CWindowHandler* handler);
  void Detach();
  // Detaches everything attached beneath, bottom-up, then this handler.
  void Release();
  int Enable();
  int Disable();
  // This handler and its subtree take a window handle they do not own.
  void SetWindow(HWND window);

  bool IsEnabled() const { return enabled_ != 0; }
  CWindowHandler* GetParent() const { return parent_; }
  const std::vector<CWindowHandler*>& GetHandlers() const { return children_; }

  // The one window procedure of the engine's windows; the window object sits in
  // the window's user data.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Offers a message of the loop to its window's tree; true when it was consumed.
  static bool PreTranslate(MSG* message);

 protected:
  // Delivers a message from this node as the window procedure does.
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // Asks PreCreateWindow of the tree in dispatch order.
  void PreCreateTree(CREATESTRUCTA& record);
  // Gives the tree the window handle and calls OnEnable and OnWindowCreated.
  void WindowCreated();
  // Sets the flag alone, without telling the handler or its subtree.
  void SetEnabledFlag(BOOL enabled) { enabled_ = enabled; }

 private:
  static bool Qualifies(const CWindowHandler* handler, UINT message);
  static LRESULT DispatchInto(const std::vector<CWindowHandler*>& list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT RunRequest(WPARAM code, LPARAM lParam);
  bool RunsOnAnotherThread() const;
  void SendRequest(WPARAM code, CWindowHandler* argument);
  void Unlink();

  void DoAddHandler(CWindowHandler* handler);
  void DoAddSibling(CWindowHandler* handler);
  void DoDetach();
  void DoRelease();
  int DoSwitch(bool enable);
  void NotifySubtree(bool enable);

  LRESULT ClosingProtocol(UINT message, WPARAM wParam, LPARAM lParam);
  int AskCanClose();
  int AskKeepRunning();
  int PreTranslateTree(MSG* message);

  CWindowHandler* parent_ = nullptr;
  std::vector<CWindowHandler*> children_;  // oldest first
  // Switched by the scenario that owns the handler, read by the window thread's dispatch.
  std::atomic<BOOL> enabled_ = 1;
};

}  // namespace VRN
