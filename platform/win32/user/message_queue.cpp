// One message queue per thread: posts, sends across threads (the sender runs the
// sends aimed at its own thread while it waits, so sends never deadlock on each
// other), the quit flag, and WM_PAINT and WM_TIMER made when nothing else waits.
#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/input_state.h"
#include "platform/win32/user/window_system.h"

using namespace win32;
using namespace win32::user;

namespace {

// A real window also lets its descendants' messages through; -1 is a marker value and is never
// looked up as a window.
bool MatchesWindow(const MSG& msg, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msg.hwnd == nullptr;  // thread messages only
  return msg.hwnd == filter || IsDescendant(filter, msg.hwnd);
}

// Zero for both bounds means no range at all, so a range cannot select message 0 alone.
bool MatchesRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

// The signed difference stays right when the tick count wraps: now 5 and due 0xFFFFFFFB differ by
// 10, so the timer is due. This holds only while the two lie less than 2^31 ms apart, which is why
// SetTimer caps the period.
bool IsDue(DWORD now, DWORD due) { return static_cast<LONG>(now - due) >= 0; }

// Called with UserLock held, since it reads the desktop's pointer position; time and position are
// those of the making, not of the retrieval.
MSG MakeMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, GetTickCount(), TheDesktop().pointer};
}

struct Filter {
  HWND window;
  UINT min;
  UINT max;
  bool remove;
};

// Takes the oldest message that passes the filter; those skipped over keep their places for a
// later call.
std::optional<PostedMessage> TakePosted(ThreadQueue& queue, const Filter& filter) {
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!MatchesWindow(it->msg, filter.window) || !MatchesRange(it->msg.message, filter.min, filter.max)) continue;
    // Copied before the erase, which invalidates the iterator.
    PostedMessage taken = *it;
    if (filter.remove) queue.posted.erase(it);
    return taken;
  }
  return std::nullopt;
}

// The window filter is not consulted, so a loop that asks for one window's messages still learns
// of the quit. A peek without removal leaves the flag set.
std::optional<MSG> TakeQuit(ThreadQueue& queue, const Filter& filter) {
  if (!queue.quit || !MatchesRange(WM_QUIT, filter.min, filter.max)) return std::nullopt;
  if (filter.remove) queue.quit = false;
  return MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
}

// Nothing is removed here: the message is made from the window's update area, so it comes again at
// each retrieval until TakeUpdate or ValidateRect empties that area.
std::optional<MSG> TakePaint(const ThreadQueue& queue, const Filter& filter) {
  if (!MatchesRange(WM_PAINT, filter.min, filter.max)) return std::nullopt;
  for (auto& [value, window] : TheDesktop().windows) {
    if (window->threadId != queue.threadId || IsRectEmpty(&window->update) || !IsVisibleChain(*window)) continue;
    MSG msg = MakeMsg(window->handle, WM_PAINT, 0, 0);
    if (MatchesWindow(msg, filter.window)) return msg;
  }
  return std::nullopt;
}

std::optional<MSG> TakeTimer(ThreadQueue& queue, const Filter& filter) {
  if (!MatchesRange(WM_TIMER, filter.min, filter.max)) return std::nullopt;
  const DWORD now = GetTickCount();
  for (Timer& timer : queue.timers) {
    MSG msg = MakeMsg(timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure));
    if (!IsDue(now, timer.due) || !MatchesWindow(msg, filter.window)) continue;
    // The next period counts from now, so missed ones collapse into one message: a 100 ms timer
    // due at 1000 but taken at 1350 is next due at 1450.
    if (filter.remove) timer.due = now + timer.elapse;
    return msg;
  }
  return std::nullopt;
}

// Sends come first; then posted messages, quit, paint and timers, as the system orders them.
std::optional<PostedMessage> Retrieve(ThreadQueue& queue, const Filter& filter) {
  if (auto posted = TakePosted(queue, filter)) return posted;
  if (auto msg = TakeQuit(queue, filter)) return PostedMessage{*msg, false};
  if (auto msg = TakePaint(queue, filter)) return PostedMessage{*msg, false};
  if (auto msg = TakeTimer(queue, filter)) return PostedMessage{*msg, false};
  return std::nullopt;
}

// The keys and buttons of a message taken from the input stream become the
// thread's key state, as the program sees its input in queue order.
void FollowKeyState(const MSG& msg) {
  const DWORD thread = GetCurrentThreadId();
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: input::SetThreadKeyDown(thread, static_cast<int>(msg.wParam), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: input::SetThreadKeyDown(thread, static_cast<int>(msg.wParam), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: input::SetThreadKeyDown(thread, VK_LBUTTON, msg.message == WM_LBUTTONDOWN); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: input::SetThreadKeyDown(thread, VK_RBUTTON, msg.message == WM_RBUTTONDOWN); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: input::SetThreadKeyDown(thread, VK_MBUTTON, msg.message == WM_MBUTTONDOWN); break;
  }
}

// The pointer shape is asked for before each mouse message reaches its window.
void AskForCursor(const MSG& msg) {
  // The range ends before the wheel messages, which therefore ask for no cursor. The send may run
  // the window procedure at once, so callers release UserLock first.
  if (!msg.hwnd || msg.message < WM_MOUSEFIRST || msg.message > WM_MBUTTONDBLCLK) return;
  SendMessageA(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, msg.message));
}

// No value means no timer, so the wait has no limit; 0 means one is already due. At tick 1000,
// timers due at 1030 and 1200 give 30.
std::optional<DWORD> NextTimerWait(const ThreadQueue& queue) {
  if (queue.timers.empty()) return std::nullopt;
  const DWORD now = GetTickCount();
  // One below INFINITE, so that a finite wait is never mistaken for an endless one.
  DWORD wait = INFINITE - 1;
  for (const Timer& timer : queue.timers)
    wait = std::min(wait, IsDue(now, timer.due) ? 0 : timer.due - now);
  return wait;
}

// May return with nothing to retrieve; GetMessageA looks again after each return. The lock is held
// on entry and on return.
void WaitForWork(Lock& lock, ThreadQueue& queue) {
  const std::optional<DWORD> timeout = NextTimerWait(queue);
  backend::Backend& display = backend::Current();
  if (display.IsEventThread()) {
    queue.pumps = true;
    // Other threads need the lock to post or send here, so it cannot be held during the backend's
    // wait. The condition variable waits below release it themselves.
    lock.unlock();
    display.WaitEvents(timeout.value_or(INFINITE));
    lock.lock();
  } else if (timeout) {
    queue.wake.wait_for(lock, std::chrono::milliseconds(*timeout));
  } else {
    queue.wake.wait(lock);
  }
}

void PumpBackend() {
  backend::Backend& display = backend::Current();
  // A zero timeout does not block. PeekMessageA never reaches WaitForWork, so this is its only
  // turn for the backend.
  if (display.IsEventThread()) display.WaitEvents(0);
}

// Takes UserLock itself and wakes the target after releasing it, so the woken thread does not run
// straight into a held lock. The shared pointer keeps the queue alive in between.
bool Post(HWND window, const MSG& msg, bool input) {
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard guard(UserLock());
    Window* target = Find(window);
    if (!target) return Fail(ERROR_INVALID_WINDOW_HANDLE, false);
    queue = QueueOf(target->threadId);
    if (!queue || queue->ended) return Fail(ERROR_INVALID_THREAD_ID, false);
    // Pointer moves not yet taken are merged, as the system does.
    if (input && msg.message == WM_MOUSEMOVE && !queue->posted.empty()) {
      PostedMessage& last = queue->posted.back();
      // Only the very last entry is merged, so moves on either side of a click both survive: move,
      // move, down, move becomes move, down, move.
      if (last.input && last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == window) queue->posted.pop_back();
    }
    queue->posted.push_back(PostedMessage{msg, input});
  }
  Notify(queue);
  return true;
}

}  // namespace

namespace win32::user {

// The input mark is what later makes GetMessageA or PeekMessageA update the thread's key state
// from this message.
void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  {
    std::lock_guard guard(UserLock());
    msg = MakeMsg(window, message, wParam, lParam);
  }
  Post(window, msg, true);
}

void PostTranslated(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard guard(UserLock());
  // Goes to the front, ahead of everything already posted, so two calls in a row come out last
  // first. No wake is needed: the queue belongs to the calling thread.
  CurrentQueue()->posted.push_front(PostedMessage{MakeMsg(window, message, wParam, lParam), false});
}

}  // namespace win32::user

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
  MSG msg;
  {
    std::lock_guard guard(UserLock());
    msg = MakeMsg(window, message, wParam, lParam);
  }
  // Post takes UserLock again, hence the closed scope above.
  return Post(window, msg, false) ? TRUE : FALSE;
}

BOOL WINAPI PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard guard(UserLock());
    queue = threadId == GetCurrentThreadId() ? CurrentQueue() : QueueOf(threadId);
    if (!queue || queue->ended) return Fail(ERROR_INVALID_THREAD_ID, FALSE);
    // With no window, DispatchMessageA has no procedure to call for it; the receiving loop must
    // handle such a message itself.
    queue->posted.push_back(PostedMessage{MakeMsg(nullptr, message, wParam, lParam), false});
  }
  Notify(queue);
  return TRUE;
}

// On the window's own thread this is a plain call of its procedure; across threads it queues the
// send and blocks until the result is there. A failure returns 0, which a procedure may also
// return.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Lock lock(UserLock());
  Window* target = Find(window);
  if (!target) {
    lock.unlock();
    return Fail(ERROR_INVALID_WINDOW_HANDLE, LRESULT{0});
  }
  if (target->threadId == GetCurrentThreadId()) {
    // Copied under the lock and called without it, as the procedure may call back into these
    // functions or change its window.
    const WNDPROC procedure = target->procedure;
    lock.unlock();
    return procedure(window, message, wParam, lParam);
  }
  std::shared_ptr<ThreadQueue> queue = QueueOf(target->threadId);
  if (!queue || queue->ended) return Fail(ERROR_INVALID_THREAD_ID, LRESULT{0});
  std::shared_ptr<ThreadQueue> self = CurrentQueue();
  // Shared by the target's queue and this sender, so it outlives whichever lets go first.
  auto sent = std::make_shared<SentMessage>(SentMessage{window, message, wParam, lParam, 0, false, self});
  queue->sends.push_back(sent);
  lock.unlock();
  Notify(queue);
  lock.lock();
  // While blocked, run what other threads send to this one: the window thread
  // may itself be sending here.
  while (!sent->done) {
    if (!self->sends.empty()) {
      RunIncomingSends(lock, self);
      continue;
    }
    self->wake.wait(lock);
  }
  return sent->result;
}

// Sets only a flag; WM_QUIT is made once no posted message matches the filter, so it does not
// overtake earlier posts. A second call before then replaces the exit code.
void WINAPI PostQuitMessage(int exitCode) {
  std::lock_guard guard(UserLock());
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  queue->quit = true;
  queue->quitCode = exitCode;
}

// A null pointer gives -1, which a loop testing only for nonzero takes as success.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) return Fail(ERROR_INVALID_PARAMETER, -1);
  PumpBackend();
  Lock lock(UserLock());
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  const Filter filter{window, filterMin, filterMax, true};
  for (;;) {
    // Repeated on each turn, since the wake may have been for a send, which Retrieve does not see.
    RunIncomingSends(lock, queue);
    if (auto taken = Retrieve(*queue, filter)) {
      // Released before AskForCursor, which sends to the window and may run its procedure.
      lock.unlock();
      *message = taken->msg;
      if (taken->input) FollowKeyState(*message);
      AskForCursor(*message);
      return message->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForWork(lock, *queue);
  }
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!message) return FALSE;
  PumpBackend();
  Lock lock(UserLock());
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  RunIncomingSends(lock, queue);
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // Without removal nothing is consumed: the quit flag, the timer's due time and the posted
  // message stay, and the key state and cursor below are left alone.
  auto taken = Retrieve(*queue, Filter{window, filterMin, filterMax, remove});
  lock.unlock();
  if (!taken) return FALSE;
  *message = taken->msg;
  if (remove && taken->input) FollowKeyState(*message);
  if (remove) AskForCursor(*message);
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
  if (!message) return 0;
  if (message->message == WM_TIMER && message->lParam) {
    // TakeTimer put the procedure in lParam. It is called in place of the window procedure, so it
    // also serves timers without a window.
    reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
    return 0;
  }
  if (!message->hwnd) return 0;
  return CallProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WINAPI InSendMessage() {
  std::lock_guard guard(UserLock());
  // SendMessageA's direct call on one thread does not touch this count.
  return CurrentQueue()->inSend > 0 ? TRUE : FALSE;
}

// Timers live in the calling thread's queue, so a window's timer can be set only by the thread
// that owns the window.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  std::lock_guard guard(UserLock());
  if (window) {
    Window* target = Find(window);
    if (!target) return Fail(ERROR_INVALID_WINDOW_HANDLE, UINT_PTR{0});
    if (target->threadId != GetCurrentThreadId()) return Fail(ERROR_ACCESS_DENIED, UINT_PTR{0});
  } else {
    // Without a window the caller's id is ignored; the new one is returned and is what KillTimer
    // needs.
    id = TheDesktop().nextTimer++;
  }
  // The lower bound keeps a period of 0 from being due without pause; the upper one keeps IsDue's
  // signed difference valid.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, 0x7FFFFFFF);
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  const Timer timer{window, id, elapse, procedure, GetTickCount() + elapse};
  // Setting a timer again under the same window and id replaces it and restarts its period.
  auto same = std::find_if(queue->timers.begin(), queue->timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
  if (same != queue->timers.end())
    *same = timer;
  else
    queue->timers.push_back(timer);
  // Id 0 is reported as 1 because 0 means failure; the timer itself stays stored under 0.
  return window && id == 0 ? 1 : id;
}

// Timer messages are made only at retrieval, so a killed timer leaves none waiting in the queue.
BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
  std::lock_guard guard(UserLock());
  std::shared_ptr<ThreadQueue> queue = CurrentQueue();
  const auto removed =
      std::erase_if(queue->timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  return removed > 0 ? TRUE : FALSE;
}
