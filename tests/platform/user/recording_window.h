// Windows of a test class whose procedure records every message and lets a test
// answer some of them itself.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/win32/user/input_events.h"

namespace testing_support {

// `thread` is the one that ran the procedure, which may differ from the one that sent the message.
struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};

class RecordingClass {
 public:
  // Answers a message instead of DefWindowProcA when it returns a value.
  using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  RecordingClass() {
    // The procedure finds its recorder through this one pointer, so only one RecordingClass may
    // live at a time. It is set before any window exists, so creation messages are recorded too.
    Current() = this;
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = &Procedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.lpszClassName = kName;
    RegisterClassExA(&description);
  }
  // Windows go before the class, which cannot be unregistered while one exists, and the pointer is
  // cleared last so that their closing messages still find the recorder. IsWindow passes over
  // those a test has destroyed.
  ~RecordingClass() {
    for (HWND window : created_)
      if (IsWindow(window)) DestroyWindow(window);
    UnregisterClassA(kName, GetModuleHandleA(nullptr));
    Current() = nullptr;
  }

  HWND Create(DWORD style = WS_OVERLAPPED, HWND parent = nullptr, RECT rect = {100, 50, 420, 290}) {
    // CreateWindowExA wants a size, not edges: the default rectangle gives 320 by 240 at (100,
    // 50).
    HWND window = CreateWindowExA(0, kName, "test", style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    created_.push_back(window);
    return window;
  }

  void SetAnswer(Answer answer) {
    std::lock_guard guard(lock_);
    answer_ = std::move(answer);
  }

  std::vector<SeenMessage> Seen(UINT message) {
    std::lock_guard guard(lock_);
    std::vector<SeenMessage> matching;
    for (const auto& seen : seen_)
      if (seen.message == message) matching.push_back(seen);
    return matching;
  }
  std::vector<UINT> Messages(HWND window) {
    std::lock_guard guard(lock_);
    std::vector<UINT> messages;
    for (const auto& seen : seen_)
      if (seen.window == window) messages.push_back(seen.message);
    return messages;
  }
  void Clear() {
    std::lock_guard guard(lock_);
    seen_.clear();
  }

  static constexpr const char* kName = "Orvane.Test.Recording";

 private:
  static RecordingClass*& Current() {
    static RecordingClass* current = nullptr;
    return current;
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordingClass* self = Current();
    Answer answer;
    if (self) {
      std::lock_guard guard(self->lock_);
      self->seen_.push_back({window, message, wParam, lParam, GetCurrentThreadId()});
      // Copied under the lock but called after its release: an answer may send messages that enter
      // this procedure again, and std::mutex cannot be taken twice by one thread.
      answer = self->answer_;
    }
    // The test is whether a value is present, so an answer of 0 is returned as it is; nullopt
    // leads to DefWindowProcA.
    if (answer)
      if (auto result = answer(window, message, wParam, lParam)) return *result;
    return DefWindowProcA(window, message, wParam, lParam);
  }

  std::mutex lock_;
  std::vector<SeenMessage> seen_;
  Answer answer_;
  std::vector<HWND> created_;
};

// Dispatches every message that is waiting, as a message loop would.
inline void Pump() {
  // An answer that handles WM_PAINT must validate the window, or the paint would be made again and
  // this loop would not end.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps until `done` holds or the time runs out.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start > milliseconds) return false;
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else {
      Sleep(1);
    }
  }
  return true;
}

inline backend::headless::HeadlessBackend& Display() { return backend::headless::Instance(); }

inline std::optional<backend::headless::SurfaceRecord> SurfaceOf(HWND window) {
  return Display().Surface(win32::user::SurfaceOf(window));
}

}  // namespace testing_support
