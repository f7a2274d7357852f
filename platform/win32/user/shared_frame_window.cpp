// The running copy's frame window, shared between copies of the program of one
// user. The copy that first finds the slot empty takes a lock file for its whole
// life; while its message loop runs it answers on a local socket beside the lock.
// A later copy, failing to take the lock, asks through the socket; while the lock
// holder is starting or ending and does not answer yet, it asks again a little later.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/shared_frame_window.h"

namespace {

// The handle under which a later copy sees the running copy's window.
const HWND kRemoteWindow = reinterpret_cast<HWND>(0x10020);
constexpr DWORD kAskPause = 20;            // ms between attempts while the lock holder does not answer
constexpr DWORD kGiveUpAfter = 10000;      // ms; then the holder counts as running
constexpr int kAnswerTimeoutSeconds = 2;

enum Request : char { kAlive = 'A', kIconic = 'I', kRestore = 'R', kRaise = 'F' };

std::string SlotBase() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/orvane";
  return "/tmp/orvane-" + std::to_string(getuid());
}

struct Slot {
  std::mutex lock;
  int lockFile = -1;  // held for the life of the process once taken
  int listener = -1;
  std::thread answering;
  HWND published = nullptr;
};

Slot& TheSlot() {
  static auto* slot = new Slot;
  return *slot;
}

bool TakeLock(Slot& slot) {
  if (slot.lockFile >= 0) return true;
  const std::string path = SlotBase() + ".lock";
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return false;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    close(file);
    return false;
  }
  slot.lockFile = file;
  return true;
}

sockaddr_un SocketAddress() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = SlotBase() + ".socket";
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// One request over a fresh connection; 0 when the running copy does not answer.
char Ask(Request request) {
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return 0;
  const timeval timeout{kAnswerTimeoutSeconds, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  const sockaddr_un address = SocketAddress();
  char answer = 0;
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      write(connection, &request, 1) == 1 && read(connection, &answer, 1) != 1)
    answer = 0;
  close(connection);
  return answer;
}

// Requests change the window through its own thread's queue, so the answering
// thread never waits for the window thread.
char Answer(char request, HWND window) {
  if (!window) return 'N';
  switch (request) {
    case kAlive: return IsWindow(window) ? 'Y' : 'N';
    case kIconic: return IsIconic(window) ? 'Y' : 'N';
    case kRestore: return PostMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0) ? 'Y' : 'N';
    case kRaise:
      return PostMessageA(window, WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(window)) ? 'Y' : 'N';
  }
  return 'N';
}

void AnswerRequests(int listener) {
  for (;;) {
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;  // the listener was shut down
    char request = 0;
    if (read(connection, &request, 1) == 1) {
      HWND window;
      {
        Slot& slot = TheSlot();
        std::lock_guard guard(slot.lock);
        window = slot.published;
      }
      const char answer = Answer(request, window);
      (void)!write(connection, &answer, 1);
    }
    close(connection);
  }
}

bool StartAnswering(Slot& slot) {
  const sockaddr_un address = SocketAddress();
  unlink(address.sun_path);  // left by a copy that ended without withdrawing
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return false;
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) {
    close(listener);
    return false;
  }
  slot.listener = listener;
  slot.answering = std::thread(AnswerRequests, listener);
  return true;
}

void StopAnswering(Slot& slot) {
  if (slot.listener < 0) return;
  shutdown(slot.listener, SHUT_RDWR);
  slot.answering.join();
  close(slot.listener);
  slot.listener = -1;
  unlink(SocketAddress().sun_path);
}

}  // namespace

namespace win32::user::remote {

bool IsRemoteWindow(HWND window) { return window == kRemoteWindow; }
bool IsAlive(HWND) { return Ask(kAlive) == 'Y'; }
bool IsIconic(HWND) { return Ask(kIconic) == 'Y'; }
bool Restore(HWND) { return Ask(kRestore) == 'Y'; }
bool Raise(HWND) { return Ask(kRaise) == 'Y'; }

}  // namespace win32::user::remote

HWND WINAPI GetSharedFrameWindow() {
  Slot& slot = TheSlot();
  const DWORD start = GetTickCount();
  for (;;) {
    {
      std::lock_guard guard(slot.lock);
      if (TakeLock(slot)) return slot.published;
    }
    if (Ask(kAlive) == 'Y' || GetTickCount() - start >= kGiveUpAfter) return kRemoteWindow;
    Sleep(kAskPause);
  }
}

BOOL WINAPI SetSharedFrameWindow(HWND window) {
  Slot& slot = TheSlot();
  std::unique_lock guard(slot.lock);
  if (!window) {
    slot.published = nullptr;
    guard.unlock();
    StopAnswering(slot);  // joins the answering thread, which takes the slot's lock
    return TRUE;
  }
  if (!TakeLock(slot)) return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
  slot.published = window;
  if (slot.listener < 0 && !StartAnswering(slot)) return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
  return TRUE;
}
