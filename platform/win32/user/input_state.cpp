/*
 * Holds keyboard state in two forms: one physical up/down array for the whole process, and
 * per-thread states with a focus window and key bytes. Threads reach their state through a shared
 * pointer, so attaching input means pointing one thread's entry at another's state, and detaching
 * points it back to its own. States appear on first use and a thread's entries are dropped when it
 * ends.
 */
#include "platform/win32/user/input_state.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win32/kernel/errors.h"

namespace win32::input {
namespace {

struct InputState {
  HWND focus = nullptr;
  std::array<BYTE, 256> keys{};  // bit 7: down, bit 0: toggled
};

// Every thread starts with its own state; attaching makes two threads share one.
struct InputStates {
  // Guards both maps and the contents of the states they point to; asyncDown is atomic and is used
  // without it.
  std::mutex lock;
  std::unordered_map<DWORD, std::shared_ptr<InputState>> byThread;
  std::unordered_map<DWORD, std::shared_ptr<InputState>> ownByThread;  // restored on detach
  std::array<std::atomic<bool>, 256> asyncDown{};
};

InputStates& States() {
  // Never freed, because threads that end late still reach it from ThreadExitCleanup.
  static InputStates* states = new InputStates;
  return *states;
}

// The caller holds the lock. A thread with no current entry gets its own state, which is also kept
// in ownByThread for a later detach.
std::shared_ptr<InputState>& StateOf(InputStates& states, DWORD threadId) {
  auto& state = states.byThread[threadId];
  if (!state) {
    auto& own = states.ownByThread[threadId];
    if (!own) own = std::make_shared<InputState>();
    state = own;
  }
  return state;
}

// Forgets a thread's entries when it ends, so ids of ended threads hold nothing.
struct ThreadExitCleanup {
  DWORD threadId = 0;
  ~ThreadExitCleanup() {
    if (threadId == 0) return;
    InputStates& states = States();
    std::lock_guard guard(states.lock);
    // Erasing drops this thread's references; a state shared with an attached thread lives on
    // through that thread's pointer.
    states.byThread.erase(threadId);
    states.ownByThread.erase(threadId);
  }
};

DWORD CurrentThreadWithCleanup() {
  // Made on a thread's first pass through here, which is what schedules the cleanup at its exit.
  thread_local ThreadExitCleanup cleanup;
  cleanup.threadId = GetCurrentThreadId();
  return cleanup.threadId;
}

std::shared_ptr<InputState> CurrentState() {
  const DWORD threadId = CurrentThreadWithCleanup();
  InputStates& states = States();
  std::lock_guard guard(states.lock);
  return StateOf(states, threadId);
}

}  // namespace

void SetKeyDown(DWORD threadId, int virtualKey, bool down) {
  SetAsyncKeyDown(virtualKey, down);
  SetThreadKeyDown(threadId, virtualKey, down);
}

void SetAsyncKeyDown(int virtualKey, bool down) { States().asyncDown[static_cast<BYTE>(virtualKey)] = down; }

bool IsAsyncKeyDown(int virtualKey) { return States().asyncDown[static_cast<BYTE>(virtualKey)]; }

HWND FocusWindow(DWORD threadId) {
  InputStates& states = States();
  std::lock_guard guard(states.lock);
  return StateOf(states, threadId)->focus;
}

void SetThreadKeyDown(DWORD threadId, int virtualKey, bool down) {
  InputStates& states = States();
  const auto key = static_cast<BYTE>(virtualKey);
  std::lock_guard guard(states.lock);
  BYTE& state = StateOf(states, threadId)->keys[key];
  // Only a change from up to down flips bit 0, so auto-repeat leaves it alone: 0x00 becomes 0x81
  // on a press, stays 0x81 on repeats, and is 0x01 after release. The next press gives 0x80.
  if (down && !(state & 0x80)) state ^= 0x01;  // a press flips the toggle
  state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

void SetFocusWindow(DWORD threadId, HWND window) {
  InputStates& states = States();
  std::lock_guard guard(states.lock);
  StateOf(states, threadId)->focus = window;
}

void ReleaseAllKeys() {
  InputStates& states = States();
  std::lock_guard guard(states.lock);
  for (auto& down : states.asyncDown) down = false;
  // The mask keeps bit 0, so toggles such as Caps Lock survive the release.
  for (auto& [id, state] : states.byThread)
    for (BYTE& key : state->keys) key &= 0x01;
}

}  // namespace win32::input

SHORT WINAPI GetKeyState(int virtualKey) {
  // Fetched before the guard below, because CurrentState takes the same non-recursive mutex.
  auto state = win32::input::CurrentState();
  std::lock_guard guard(win32::input::States().lock);
  const BYTE key = state->keys[static_cast<BYTE>(virtualKey)];
  return static_cast<SHORT>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
  return win32::input::States().asyncDown[static_cast<BYTE>(virtualKey)] ? static_cast<SHORT>(0x8000) : 0;
}

HWND WINAPI GetFocus() {
  auto state = win32::input::CurrentState();
  std::lock_guard guard(win32::input::States().lock);
  return state->focus;
}

BOOL WINAPI AttachThreadInput(DWORD attach, DWORD attachTo, BOOL doAttach) {
  using namespace win32::input;
  if (attach == 0 || attachTo == 0 || attach == attachTo) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);
  if (attach == GetCurrentThreadId()) CurrentThreadWithCleanup();
  InputStates& states = States();
  std::lock_guard guard(states.lock);
  std::shared_ptr<InputState> target = StateOf(states, attachTo);
  // StateOf runs here even when attaching, so the thread has an own state on record before its
  // entry is overwritten. When detaching, own is set only if both threads share a state now.
  std::shared_ptr<InputState> own = StateOf(states, attach) == target && !doAttach
                                        ? states.ownByThread[attach]
                                        : nullptr;
  if (doAttach) {
    // Nothing is merged: the thread takes over the target's focus and keys, and its own state
    // waits unchanged for the detach.
    states.byThread[attach] = target;
    return TRUE;
  }
  if (!own) return win32::Fail(ERROR_INVALID_PARAMETER, FALSE);  // was not attached to it
  states.byThread[attach] = own;
  return TRUE;
}
