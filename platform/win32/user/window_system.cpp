/*
 * Keeps the one desktop record and the lock that guards it, and builds on them the handle lookups,
 * the walks up the parent chain, the removal of windows and the queue of each thread. Lookups
 * expect the caller to hold UserLock, while Notify and CallProcedure must run without it. A
 * thread's queue is made by CurrentQueue and taken down by a thread-local owner, which also
 * removes the thread's windows. Messages from other threads wait in that queue until
 * RunIncomingSends runs them and wakes their senders.
 */
#include "platform/win32/user/window_system.h"

#include <algorithm>

namespace win32::user {

// Allocated once and not freed, so it can still be locked while static objects are destroyed. It
// is not recursive: locking it twice on one thread is an error.
std::mutex& UserLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

Desktop& TheDesktop() {
  static auto* desktop = new Desktop;  // outlives the windows of static objects
  return *desktop;
}

void Framebuffer::Resize(int newWidth, int newHeight) {
  // A negative size would become a huge count when converted to size_t.
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  if (newWidth == width && newHeight == height) return;
  // Keep what was drawn where the two sizes overlap.
  std::vector<std::uint32_t> resized(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
  // Rows are copied one by one because their offsets differ: from 4 by 3 to 6 by 2, two rows of
  // four pixels are kept, and row 1 moves from index 4 to 6. New pixels are zero.
  for (int y = 0; y < std::min(height, newHeight); ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, std::min(width, newWidth),
                resized.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
  pixels = std::move(resized);
  width = newWidth;
  height = newHeight;
}

// The pointer is good only while UserLock is held, since ForgetWindow may free the record.
Window* Find(HWND window) {
  auto& windows = TheDesktop().windows;
  auto it = windows.find(reinterpret_cast<UINT_PTR>(window));
  return it == windows.end() ? nullptr : it->second.get();
}

// Shares ownership, so the record outlives the lock and even ForgetWindow.
std::shared_ptr<Window> FindShared(HWND window) {
  auto& windows = TheDesktop().windows;
  auto it = windows.find(reinterpret_cast<UINT_PTR>(window));
  return it == windows.end() ? nullptr : it->second;
}

namespace {

// Ends the calling thread's queue when the thread ends: senders waiting on it are
// answered 0 and its windows are dropped without messages (their procedures may
// belong to objects that are gone).
struct QueueOwner {
  std::shared_ptr<ThreadQueue> queue;

  ~QueueOwner() {
    // The thread never asked for a queue.
    if (!queue) return;
    std::vector<backend::SurfaceId> surfaces;
    std::vector<std::shared_ptr<ThreadQueue>> senders;
    {
      std::lock_guard guard(UserLock());
      Desktop& desktop = TheDesktop();
      queue->ended = true;
      for (auto& sent : queue->sends) {
        sent->done = true;
        senders.push_back(sent->sender);
      }
      queue->sends.clear();
      // Collected first, because ForgetWindow erases from the map that this loop walks.
      std::vector<Window*> owned;
      for (auto& [value, window] : desktop.windows)
        if (window->threadId == queue->threadId) owned.push_back(window.get());
      for (Window* window : owned) {
        // Noted before the record goes; the surfaces are destroyed after the lock is released.
        surfaces.push_back(window->surface);
        ForgetWindow(*window);
      }
      desktop.queues.erase(queue->threadId);
    }
    for (auto& sender : senders) Notify(sender);
    for (backend::SurfaceId surface : surfaces)
      if (surface) backend::Current().DestroySurface(surface);
  }
};

thread_local QueueOwner currentQueue;

}  // namespace

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  auto& queues = TheDesktop().queues;
  auto it = queues.find(threadId);
  return it == queues.end() ? nullptr : it->second;
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!currentQueue.queue) {
    auto queue = std::make_shared<ThreadQueue>();
    queue->threadId = GetCurrentThreadId();
    // Other threads find the queue through this map; the thread-local copy ends it with the
    // thread.
    TheDesktop().queues[queue->threadId] = queue;
    currentQueue.queue = std::move(queue);
  }
  return currentQueue.queue;
}

HWND TopLevelOf(HWND handle) {
  Window* window = Find(handle);
  while (window && window->parent) window = Find(window->parent);
  return window ? window->handle : nullptr;
}

// Adds up the offsets along the parent chain: a child at left 10, in a parent at 30, in a
// top-level window at 200, starts at 240.
POINT ClientOrigin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  for (Window* parent = Find(window.parent); parent; parent = Find(parent->parent)) {
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
  }
  return origin;
}

bool IsVisibleChain(const Window& window) {
  for (const Window* w = &window; w; w = Find(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

// Compares parents only, so a window is not its own descendant.
bool IsDescendant(HWND ancestor, HWND handle) {
  for (Window* window = Find(handle); window; window = Find(window->parent))
    if (window->parent == ancestor) return true;
  return false;
}

void ForgetWindow(Window& window) {
  Desktop& desktop = TheDesktop();
  // Copied because the final erase may free the window; callers must not use their reference
  // afterwards.
  const HWND handle = window.handle;
  if (Window* parent = Find(window.parent)) std::erase(parent->children, handle);
  std::erase(desktop.topLevel, handle);
  if (desktop.active == handle) desktop.active = nullptr;
  if (desktop.capture == handle) desktop.capture = nullptr;
  if (auto queue = QueueOf(window.threadId)) {
    std::erase_if(queue->timers, [&](const Timer& timer) { return timer.window == handle; });
    std::erase_if(queue->posted, [&](const PostedMessage& posted) { return posted.msg.hwnd == handle; });
  }
  if (window.windowClass) --window.windowClass->windows;
  for (HWND child : window.children)
    if (Window* c = Find(child)) c->parent = nullptr;  // already forgotten or about to be
  desktop.windows.erase(reinterpret_cast<UINT_PTR>(handle));
}

void Notify(const std::shared_ptr<ThreadQueue>& queue) {
  if (!queue) return;
  queue->wake.notify_all();
  // The event thread waits in the backend rather than on its queue.
  if (queue->pumps) backend::Current().Wake();
}

LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = nullptr;
  {
    std::lock_guard guard(UserLock());
    if (Window* window = Find(handle)) procedure = window->procedure;
  }
  // The window may have gone since the message was sent; the sender then gets 0.
  if (!procedure) return 0;
  return procedure(handle, message, wParam, lParam);
}

void RunIncomingSends(Lock& lock, const std::shared_ptr<ThreadQueue>& queue) {
  while (!queue->sends.empty()) {
    std::shared_ptr<SentMessage> sent = queue->sends.front();
    // Taken off before the procedure runs, so that a nested call does not run it again.
    queue->sends.pop_front();
    ++queue->inSend;
    lock.unlock();
    const LRESULT result = CallProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
    lock.lock();
    --queue->inSend;
    // Result and flag are set under the lock, before the wake-up, so a sender that sees the flag
    // also finds the result.
    sent->result = result;
    sent->done = true;
    lock.unlock();
    Notify(sent->sender);
    lock.lock();
  }
}

}  // namespace win32::user
