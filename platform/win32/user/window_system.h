// The state of the user layer: window classes, windows, the z-order, the active
// window and capture, and one message queue per thread. Everything here changes
// under one lock, which is never held while a window procedure or the backend runs.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/backend.h"

namespace win32::user {

std::mutex& UserLock();
using Lock = std::unique_lock<std::mutex>;

struct WindowClass {
  WNDCLASSEXA description{};  // its strings point at the members below
  std::string name;
  std::string menuName;
  bool system = false;
  int windows = 0;
};

// The client-area pixels of a top-level window; children draw into their part of it.
struct Framebuffer {
  std::mutex lock;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  void Resize(int newWidth, int newHeight);
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC procedure = nullptr;
  LONG_PTR userData = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  HMENU menu = nullptr;
  DWORD threadId = 0;
  std::string text;
  RECT rect{};        // in the parent's client coordinates; screen coordinates for top-level windows
  RECT normalRect{};  // where a maximised window goes back to
  RECT update{};
  bool erase = false;
  std::vector<HWND> children;  // z-order, top first
  backend::SurfaceId surface = 0;
  std::shared_ptr<Framebuffer> framebuffer;  // top-level windows

  bool IsTopLevel() const { return parent == nullptr; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

struct PostedMessage {
  MSG msg;
  bool input;  // from the backend: key state follows it when it is taken
};

struct ThreadQueue;

struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC procedure;
  DWORD due;
};

struct ThreadQueue {
  DWORD threadId = 0;
  bool ended = false;
  std::deque<PostedMessage> posted;
  std::deque<std::shared_ptr<SentMessage>> sends;  // from other threads, not yet run
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  int inSend = 0;  // sent messages from other threads being run now
  std::atomic<bool> pumps{false};  // waits in the backend: the event thread
  std::condition_variable wake;
};

struct Desktop {
  std::map<UINT_PTR, std::shared_ptr<Window>> windows;  // by handle: creation order
  std::vector<HWND> topLevel;                          // z-order, top first
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  HWND active = nullptr;
  HWND capture = nullptr;
  POINT pointer{};
  UINT_PTR nextHandle = 0x20000;
  UINT_PTR nextTimer = 0x7F00;
};

// With UserLock held.
Desktop& TheDesktop();
// The module's class of that name, else the system's; null when neither exists.
std::shared_ptr<WindowClass> FindClass(HINSTANCE instance, LPCSTR name);
Window* Find(HWND window);
std::shared_ptr<Window> FindShared(HWND window);
// The queue of a thread, made on first use; null for a thread that has ended.
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId);
// The calling thread's queue; made on first use, dropped when the thread ends.
std::shared_ptr<ThreadQueue> CurrentQueue();
HWND TopLevelOf(HWND window);
// The window's client origin in screen coordinates.
POINT ClientOrigin(const Window& window);
bool IsVisibleChain(const Window& window);
bool IsDescendant(HWND ancestor, HWND window);
// Drops a window's record and every trace of it (timers, posted messages, capture).
void ForgetWindow(Window& window);

// Without UserLock held.
void Notify(const std::shared_ptr<ThreadQueue>& queue);
LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a message that came from the backend.
void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts a message made from the one just taken in front of the calling thread's queue.
void PostTranslated(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Changes the active window (null: none) with the activation and focus messages.
void Activate(HWND window);
// Shows the pixels of a window's top-level framebuffer on the display.
void PresentWindow(HWND window);

// With UserLock held: runs the calling thread's incoming sends, unlocking around each.
void RunIncomingSends(Lock& lock, const std::shared_ptr<ThreadQueue>& queue);

}  // namespace win32::user
