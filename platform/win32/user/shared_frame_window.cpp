// The running copy's frame window, shared between copies of the program of one
// user. The copy that first finds the slot empty takes a lock for its whole life;
// while its message loop runs it answers on a local socket. A later copy, failing
// to take the lock, asks through the socket, for about a second at most: a holder
// that does not answer by then is reported and the later copy ends with 1, so a
// start never hangs and never becomes a second, unreachable copy.
//
// The lock is a POSIX record lock on a file in the user's runtime directory, else
// in the user's cache directory: such a lock belongs to the process alone, so it
// dies with it and no child (SDL forks one to show a message box) ever holds it.
// Where neither directory can be used, a socket name in the abstract namespace is
// lock and channel at once. Every descriptor is close-on-exec, and a forked child
// closes the slot's descriptors at once.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/win32/kernel/errors.h"
#include "platform/win32/user/shared_frame_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// The handle under which a later copy sees the running copy's window.
const HWND kRemoteWindow = reinterpret_cast<HWND>(0x10020);
constexpr auto kAskPause = std::chrono::milliseconds(20);  // between attempts while the holder does not answer
constexpr auto kHandOverLimit = std::chrono::milliseconds(1000);
constexpr int kAnswerTimeoutSeconds = 1;  // the answering side's wait for a request

enum Request : char { kAlive = 'A', kIconic = 'I', kRestore = 'R', kRaise = 'F' };

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A directory of the user's in which the lock file can be made, or nullopt.
std::optional<std::string> UsableDirectory(const std::string& directory, bool create) {
  if (directory.empty() || directory[0] != '/') return std::nullopt;
  if (create) mkdir(directory.c_str(), 0700);
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid())
    return std::nullopt;
  const int file = open((directory + "/orvane.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return std::nullopt;
  close(file);  // holds no lock yet
  return directory;
}

// Where the slot lives: decided once, the same way by every copy of one session.
struct Place {
  std::string lockPath;  // empty: the abstract socket name is the lock
  sockaddr_un address{};
  socklen_t addressLength = 0;
  std::string description;  // for messages
};

void SetAbstractName(Place& place, const std::string& name) {
  place.address.sun_family = AF_UNIX;
  place.address.sun_path[0] = '\0';
  std::memcpy(place.address.sun_path + 1, name.data(), name.size());
  place.addressLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

Place FindPlace() {
  Place place;
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  std::string cache = Env("XDG_CACHE_HOME");
  if (cache.empty() && !Env("HOME").empty()) cache = Env("HOME") + "/.cache";
  std::optional<std::string> directory = UsableDirectory(runtime, false);
  if (!directory && !cache.empty()) directory = UsableDirectory(cache + "/orvane", true);
  const std::string user = "orvane-" + std::to_string(getuid()) + "-";
  char hash[17];
  if (!directory) {
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(runtime + '\n' + cache)));
    SetAbstractName(place, user + hash);
    place.description = "the abstract socket @" + user + hash;
    return place;
  }
  place.lockPath = *directory + "/orvane.lock";
  place.description = place.lockPath;
  const std::string socketPath = *directory + "/orvane.socket";
  if (socketPath.size() < sizeof place.address.sun_path) {
    place.address.sun_family = AF_UNIX;
    std::memcpy(place.address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    place.addressLength = sizeof place.address;
  } else {  // too long for a socket path
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(*directory)));
    SetAbstractName(place, user + hash);
  }
  return place;
}

const Place& ThePlace() {
  static const Place place = FindPlace();
  return place;
}

struct Slot {
  std::mutex lock;
  std::atomic<int> lockFile{-1};  // held for the life of the process once taken
  std::atomic<int> listener{-1};  // in the abstract namespace, bound with the lock
  bool listening = false;
  std::thread answering;
  HWND published = nullptr;
};

Slot& TheSlot() {
  static auto* slot = new Slot;
  return *slot;
}

// Only async-signal-safe calls: runs in a forked child before it goes on.
void CloseInChild() {
  Slot& slot = TheSlot();
  if (const int file = slot.lockFile.exchange(-1); file >= 0) close(file);
  if (const int socket = slot.listener.exchange(-1); socket >= 0) close(socket);
}

bool IsAbstract() { return ThePlace().lockPath.empty(); }

bool TakeLock(Slot& slot) {
  if (slot.lockFile >= 0 || slot.listener >= 0) return true;
  static const bool forkHandled = pthread_atfork(nullptr, nullptr, CloseInChild) == 0;
  (void)forkHandled;
  const Place& place = ThePlace();
  if (IsAbstract()) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    if (bind(socket, reinterpret_cast<const sockaddr*>(&place.address), place.addressLength) != 0) {
      close(socket);
      return false;
    }
    slot.listener = socket;
    return true;
  }
  const int file = open(place.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return false;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(file, F_SETLK, &whole) != 0) {
    close(file);
    return false;
  }
  slot.lockFile = file;
  return true;
}

// The process that holds the lock file's lock, or 0.
pid_t LockHolder() {
  if (IsAbstract()) return 0;
  const int file = open(ThePlace().lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  const bool asked = fcntl(file, F_GETLK, &whole) == 0;
  close(file);
  return asked && whole.l_type != F_UNLCK ? whole.l_pid : 0;
}

struct Reply {
  char answer = 0;  // 0: no answer
  pid_t holder = 0;
  bool foreign = false;  // the name is held by another user's process
};

bool WaitFor(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{socket, events, 0};
    const int ready = poll(&entry, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// One request over a fresh connection, waiting until the deadline at most.
Reply Ask(Request request, Clock::time_point deadline) {
  Reply reply;
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connection < 0) return reply;
  const Place& place = ThePlace();
  // A holder that does not accept fills its backlog; then connecting fails at once.
  bool connected = connect(connection, reinterpret_cast<const sockaddr*>(&place.address), place.addressLength) == 0;
  if (!connected && errno == EINPROGRESS && WaitFor(connection, POLLOUT, deadline)) {
    int error = 0;
    socklen_t length = sizeof error;
    connected = getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  if (connected) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0) {
      reply.holder = peer.pid;
      reply.foreign = peer.uid != getuid();
    }
    char answer = 0;
    if (!reply.foreign && write(connection, &request, 1) == 1 && WaitFor(connection, POLLIN, deadline) &&
        read(connection, &answer, 1) == 1)
      reply.answer = answer;
  }
  close(connection);
  return reply;
}

Reply AskNow(Request request) { return Ask(request, Clock::now() + kHandOverLimit); }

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
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // the listener was shut down
    }
    const timeval timeout{kAnswerTimeoutSeconds, 0};  // an asker that never sends does not hold us
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ucred peer{};
    socklen_t length = sizeof peer;
    char request = 0;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid() &&
        read(connection, &request, 1) == 1) {
      HWND window;
      {
        Slot& slot = TheSlot();
        std::lock_guard guard(slot.lock);
        window = slot.published;
      }
      const char answer = Answer(request, window);
      (void)!send(connection, &answer, 1, MSG_NOSIGNAL);
    }
    close(connection);
  }
}

bool StartAnswering(Slot& slot) {
  const Place& place = ThePlace();
  int listener = slot.listener;
  if (listener < 0) {
    unlink(place.address.sun_path);  // left by a copy that ended without withdrawing
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return false;
    if (bind(listener, reinterpret_cast<const sockaddr*>(&place.address), place.addressLength) != 0) {
      close(listener);
      return false;
    }
    slot.listener = listener;
  }
  if (listen(listener, 8) != 0) return false;
  slot.listening = true;
  slot.answering = std::thread(AnswerRequests, listener);
  return true;
}

// Later copies are refused from now on; an abstract name stays bound, being the lock.
void StopAnswering(Slot& slot) {
  if (!slot.listening) return;
  const int listener = slot.listener;
  shutdown(listener, SHUT_RDWR);
  slot.answering.join();
  slot.listening = false;
  if (IsAbstract()) return;
  slot.listener = -1;
  close(listener);
  if (ThePlace().address.sun_path[0]) unlink(ThePlace().address.sun_path);
}

[[noreturn]] void EndUnanswered(const Reply& reply) {
  pid_t holder = reply.holder ? reply.holder : LockHolder();
  const std::string who = holder ? "another copy (process " + std::to_string(holder) + ")" : "another copy";
  const Place& place = ThePlace();
  if (reply.foreign)
    std::fprintf(stderr, "orvane: %s belongs to another user; not starting\n", place.description.c_str());
  else if (reply.answer)
    std::fprintf(stderr, "orvane: %s is starting or ending; try again in a moment\n", who.c_str());
  else
    std::fprintf(stderr,
                 "orvane: %s holds %s but does not answer; not starting a second copy "
                 "(end that one, or wait until it ends)\n",
                 who.c_str(), place.description.c_str());
  ExitProcess(1);
}

}  // namespace

namespace win32::user::remote {

bool IsRemoteWindow(HWND window) { return window == kRemoteWindow; }
bool IsAlive(HWND) { return AskNow(kAlive).answer == 'Y'; }
bool IsIconic(HWND) { return AskNow(kIconic).answer == 'Y'; }
bool Restore(HWND) { return AskNow(kRestore).answer == 'Y'; }
bool Raise(HWND) { return AskNow(kRaise).answer == 'Y'; }

}  // namespace win32::user::remote

HWND WINAPI GetSharedFrameWindow() {
  Slot& slot = TheSlot();
  const auto deadline = Clock::now() + kHandOverLimit;
  for (;;) {
    {
      std::lock_guard guard(slot.lock);
      if (TakeLock(slot)) return slot.published;
    }
    const Reply reply = Ask(kAlive, deadline);
    if (reply.answer == 'Y') return kRemoteWindow;
    // The holder is starting, ending, or not answering at all.
    if (reply.foreign || Clock::now() + kAskPause >= deadline) EndUnanswered(reply);
    std::this_thread::sleep_for(kAskPause);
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
  if (!slot.listening && !StartAnswering(slot)) return win32::Fail(ERROR_ACCESS_DENIED, FALSE);
  return TRUE;
}
