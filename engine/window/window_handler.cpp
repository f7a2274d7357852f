/*
 * Runs a tree of handlers that share one window. WindowProcedure finds the root object in
 * GWLP_USERDATA and Dispatch leads each message down to the most recently added enabled handler;
 * whoever does not keep it calls PassOn, which tries earlier siblings, then the parent, and at the
 * root ends in DefaultWindowProc. Changes to the tree belong on the window's thread: the public
 * operations send a WM_HANDLER_REQUEST when called from another one, and the Do methods carry the
 * work out.
 */
#include "engine/window/window_handler.h"

#include <algorithm>

namespace VRN {

CWindowHandler::CWindowHandler(CWindowHandler* parent) {
  if (parent) parent->AddHandler(this);
}

CWindowHandler::~CWindowHandler() {
  // Leaves the tree before the window part goes. Overrides of derived classes are already gone by
  // now, which is why the pollers call Release in their own destructors.
  Release();
  CWnd::Release();
}

int CWindowHandler::PreTranslateMessage(MSG*) { return 0; }

void CWindowHandler::PreCreateWindow(CREATESTRUCTA&) {}

// One message list is expanded twice: here into a default operation per message that passes it on,
// and in HandleMessage into the case that calls it.
#define VRN_DEFINE_OPERATION(operation, message) \
  LRESULT CWindowHandler::operation(WPARAM wParam, LPARAM lParam) { return PassOn(message, wParam, lParam); }
VRN_HANDLER_MESSAGES(VRN_DEFINE_OPERATION)
#undef VRN_DEFINE_OPERATION

LRESULT CWindowHandler::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
#define VRN_SWITCH_CASE(operation, number) \
  case number: return operation(wParam, lParam);
    VRN_HANDLER_MESSAGES(VRN_SWITCH_CASE)
#undef VRN_SWITCH_CASE
    case WM_HANDLER_REQUEST: return RunRequest(wParam, lParam);
  }
  // WM_USER is 0x0400, so WM_LCLICK (0x1403) comes here unless the list names it.
  // WM_HANDLER_REQUEST (0x7401) lies in the range too and is taken by its case above.
  if (message >= WM_USER && message <= 0x83FF) return OnUserMessage(message, wParam, lParam);
  return PassOn(message, wParam, lParam);
}

LRESULT CWindowHandler::DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CWindowHandler::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PassOn(message, wParam, lParam);
}

// ---- Dispatch ---------------------------------------------------------------------------

bool CWindowHandler::Qualifies(const CWindowHandler* handler, UINT message) {
  // Without the second test a disabled handler could not receive kRequestEnable from another
  // thread.
  return handler->enabled_ || message >= WM_PRIVATE_REQUESTS;
}

// The list must not be empty. With A, B, C added in that order and C disabled, B receives the
// message. If none qualifies, the first one's PassOn has no earlier sibling left and goes on to
// the parent.
LRESULT CWindowHandler::DispatchInto(const std::vector<CWindowHandler*>& list, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Qualifies(*it, message)) return (*it)->Receive(message, wParam, lParam);
  return list.front()->PassOn(message, wParam, lParam);
}

// A handler with children sees a message only after they have passed it on.
LRESULT CWindowHandler::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!children_.empty()) return DispatchInto(children_, message, wParam, lParam);
  return HandleMessage(message, wParam, lParam);
}

LRESULT CWindowHandler::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // A disabled root keeps ordinary messages from its whole tree; PassOn then goes straight to the
  // default processing.
  if (!parent_) return Qualifies(this, message) ? Receive(message, wParam, lParam) : PassOn(message, wParam, lParam);
  return DispatchInto(parent_->children_, message, wParam, lParam);
}

// For a root R with enabled children A and B, B's PassOn reaches A, A's reaches R, and R's reaches
// R's DefaultWindowProc.
LRESULT CWindowHandler::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CWindowHandler* node = this;;) {
    CWindowHandler* parent = node->parent_;
    if (parent) {
      const auto& siblings = parent->children_;
      auto at = std::find(siblings.begin(), siblings.end(), node);
      while (at != siblings.begin()) {
        --at;
        if (Qualifies(*at, message)) return (*at)->Receive(message, wParam, lParam);
      }
    }
    if (!parent) return node->DefaultWindowProc(message, wParam, lParam);
    // Calls HandleMessage and not Receive, which would send the message back down into the
    // children it came from.
    if (Qualifies(parent, message)) return parent->HandleMessage(message, wParam, lParam);
    node = parent;
  }
}

// ---- Tree operations ------------------------------------------------------------------------

bool CWindowHandler::RunsOnAnotherThread() const {
  // Without a live window there is no owning thread, so the operation runs directly on the
  // caller's.
  return hwnd_ && IsWindow(hwnd_) && GetWindowThreadProcessId(hwnd_, nullptr) != GetCurrentThreadId();
}

void CWindowHandler::SendRequest(WPARAM code, CWindowHandler* argument) {
  // May live on the stack because SendMessageA returns only after the window's thread has dealt
  // with it. The caller blocks until then.
  CHandlerRequest request{this, argument};
  ::SendMessageA(hwnd_, WM_HANDLER_REQUEST, code, reinterpret_cast<LPARAM>(&request));
}

LRESULT CWindowHandler::RunRequest(WPARAM code, LPARAM lParam) {
  // Answered by the first handler the message reaches, which need not be the root; senders pass no
  // request structure with this code.
  if (code == kRequestObject) return reinterpret_cast<LRESULT>(this);
  const auto* request = reinterpret_cast<const CHandlerRequest*>(lParam);
  // A request for another handler travels along the chain like any message until it meets its
  // target.
  if (!request || request->target != this) return PassOn(WM_HANDLER_REQUEST, code, lParam);
  switch (code) {
    case kRequestAddHandler: DoAddHandler(request->argument); break;
    case kRequestDetach: DoDetach(); break;
    case kRequestRelease: DoRelease(); break;
    case kRequestAddSibling: DoAddSibling(request->argument); break;
    case kRequestEnable: DoSwitch(true); break;
    case kRequestDisable: DoSwitch(false); break;
  }
  return reinterpret_cast<LRESULT>(this);
}

void CWindowHandler::AddHandler(CWindowHandler* handler) {
  if (RunsOnAnotherThread())
    SendRequest(kRequestAddHandler, handler);
  else
    DoAddHandler(handler);
}

void CWindowHandler::AddSibling(CWindowHandler* handler) {
  if (RunsOnAnotherThread())
    SendRequest(kRequestAddSibling, handler);
  else
    DoAddSibling(handler);
}

void CWindowHandler::Detach() {
  if (RunsOnAnotherThread())
    SendRequest(kRequestDetach, nullptr);
  else
    DoDetach();
}

void CWindowHandler::Release() {
  if (RunsOnAnotherThread())
    SendRequest(kRequestRelease, nullptr);
  else
    DoRelease();
}

int CWindowHandler::Enable() {
  if (RunsOnAnotherThread()) {
    SendRequest(kRequestEnable, nullptr);
    // The request has been carried out by now, so this reads the new state.
    return enabled_;
  }
  return DoSwitch(true);
}

int CWindowHandler::Disable() {
  if (RunsOnAnotherThread()) {
    SendRequest(kRequestDisable, nullptr);
    return enabled_;
  }
  return DoSwitch(false);
}

void CWindowHandler::Unlink() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void CWindowHandler::DoAddHandler(CWindowHandler* handler) {
  if (!handler || handler == this) return;
  // A handler has one parent at most, so it leaves its old list first. At the end of the new list
  // it is the first to be offered messages.
  handler->Unlink();
  children_.push_back(handler);
  handler->parent_ = this;
  handler->SetWindow(hwnd_);
  if (handler->enabled_) handler->OnEnable();
}

void CWindowHandler::DoAddSibling(CWindowHandler* handler) {
  if (!handler || handler == this) return;
  // Unlike the Unlink in DoAddHandler, this also calls OnDisable on an enabled handler. If this
  // object is a root, the handler stays detached.
  handler->Detach();
  if (!parent_) return;  // a root has no siblings
  parent_->children_.push_back(handler);
  handler->parent_ = parent_;
  handler->SetWindow(hwnd_);
  if (handler->enabled_) handler->OnEnable();
}

// The handler keeps its children and its enabled_ value, so adding it again calls OnEnable. A
// handler that owns its window keeps it.
void CWindowHandler::DoDetach() {
  if (enabled_) OnDisable();
  Unlink();
  if (!owns_) SetWindow(nullptr);
}

void CWindowHandler::DoRelease() {
  if (enabled_) OnDisable();
  // A child's release unlinks it from this list.
  while (!children_.empty()) children_.front()->DoRelease();
  Unlink();
  if (!owns_) SetWindow(nullptr);
}

// Goes depth first, children before their parent. A disabled child is skipped with everything
// below it, as its subtree was not active.
void CWindowHandler::NotifySubtree(bool enable) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    CWindowHandler* child = *it;
    if (!child->enabled_) continue;
    child->NotifySubtree(enable);
    if (enable)
      child->OnEnable();
    else
      child->OnDisable();
  }
}

int CWindowHandler::DoSwitch(bool enable) {
  NotifySubtree(enable);
  // Changed between the two notifications: the children are told under the old value, the handler
  // itself under the new one.
  enabled_ = enable ? 1 : 0;
  if (enable)
    OnEnable();
  else
    OnDisable();
  return enabled_;
}

// The handler gives up a window of its own and then only shares the given one, as does its whole
// subtree.
void CWindowHandler::SetWindow(HWND window) {
  CloseOwned();
  owns_ = 0;
  hwnd_ = window;
  for (CWindowHandler* child : children_) child->SetWindow(window);
}

// ---- Walks over the tree -----------------------------------------------------------------------

void CWindowHandler::PreCreateTree(CREATESTRUCTA& record) {
  if (!enabled_) return;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->PreCreateTree(record);
  // Runs after the children's, so a parent has the last word over them on the record.
  PreCreateWindow(record);
}

void CWindowHandler::WindowCreated() {
  // The whole tree gets the handle before any handler is notified, so OnEnable can already use it.
  for (CWindowHandler* child : children_) child->SetWindow(hwnd_);
  struct Walk {
    static void Notify(CWindowHandler* handler) {
      if (!handler->enabled_) return;
      for (auto it = handler->children_.rbegin(); it != handler->children_.rend(); ++it) Notify(*it);
      handler->OnEnable();
      handler->OnWindowCreated();
    }
  };
  Walk::Notify(this);
}

int CWindowHandler::AskCanClose() {
  if (!enabled_) return 1;
  int answer = 1;
  // The & does not short-circuit: every enabled child is asked even after one has refused, since
  // CanClose can also start a shutdown, as CView's does.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) answer &= (*it)->AskCanClose() ? 1 : 0;
  return answer & (CanClose() ? 1 : 0);
}

int CWindowHandler::AskKeepRunning() {
  // Asked even of a disabled handler; only its children are left out then.
  int answer = KeepRunning() ? 1 : 0;
  if (!enabled_) return answer;
  for (CWindowHandler* child : children_) answer &= child->AskKeepRunning();
  return answer;
}

int CWindowHandler::PreTranslateTree(MSG* message) {
  if (!Qualifies(this, message->message)) return 0;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if (const int consumed = (*it)->PreTranslateTree(message)) return consumed;
  return PreTranslateMessage(message);
}

// ---- The window procedure -------------------------------------------------------------------

namespace {

CWindowHandler* ObjectOf(HWND window) {
  return reinterpret_cast<CWindowHandler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool IsSystemClass(const char* className) {
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  // A null instance finds the system's own classes, such as "EDIT".
  return GetClassInfoExA(nullptr, className, &description) != 0;
}

}  // namespace

LRESULT CALLBACK CWindowHandler::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindowHandler* object = ObjectOf(window);
  if (!object) {
    // Messages sent before WM_CREATE, such as WM_NCCREATE, have no object yet, and those after
    // closing have none any more.
    if (message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
    object = static_cast<CWindowHandler*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    // Only the root has the handle during WM_CREATE; WindowCreated gives it to the children
    // afterwards.
    object->hwnd_ = window;
    // A non-zero answer refuses the window. The binding is undone first, because -1 makes Windows
    // destroy the window and its last messages must not reach the object.
    if (object->Dispatch(WM_CREATE, wParam, lParam) != 0) {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      object->hwnd_ = nullptr;
      return -1;
    }
    object->WindowCreated();
    return 0;
  }
  if (message == WM_CLOSE || message == WM_DESTROY) return object->ClosingProtocol(message, wParam, lParam);
  return object->Dispatch(message, wParam, lParam);
}

// A closing window is cut off from its object first, so that whatever the
// default processing does to it reaches no handler.
LRESULT CWindowHandler::ClosingProtocol(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!AskCanClose()) return 0;
  const HWND window = hwnd_;
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  ShowWindow(window, SW_HIDE);
  char className[512] = "";
  // Read now, because the default processing of WM_CLOSE in Dispatch destroys the window.
  GetClassNameA(window, className, sizeof className);
  Dispatch(message, wParam, lParam);
  const int keepRunning = enabled_ ? AskKeepRunning() : 1;
  // Only after Dispatch, so the children still have the handle while they handle the closing
  // message.
  for (CWindowHandler* child : children_) child->SetWindow(nullptr);
  if (!keepRunning) PostQuitMessage(0);
  hwnd_ = nullptr;
  // Fails harmlessly while other windows of the class exist, so the last one to close removes it.
  if (!IsSystemClass(className)) UnregisterClassA(className, GetModuleHandleA(nullptr));
  return 1;
}

bool CWindowHandler::PreTranslate(MSG* message) {
  if (!message->hwnd) return false;
  // Checked before GWLP_USERDATA is read as an object, since a window with another procedure may
  // keep anything there.
  if (GetWindowLongPtrA(message->hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProcedure)) return false;
  CWindowHandler* object = ObjectOf(message->hwnd);
  return object && object->PreTranslateTree(message) != 0;
}

}  // namespace VRN
