#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/sdl_session.h"

namespace backend::sdl {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<bool> endRequested{false};
int wakeWrite = -1;

// Only async-signal-safe calls here: the request is handed to the watching thread.
void OnSessionSignal(int signal) {
  if (endRequested.exchange(true)) {
    std::signal(signal, SIG_DFL);
    raise(signal);  // delivered as the handler returns
    return;
  }
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  (void)!write(wakeWrite, &byte, 1);
  errno = saved;
}

// A forked helper (SDL shows its message boxes from one) ends on these signals
// as any process does instead of asking its parent's windows to close.
void RestoreDefaultsInChild() {
  for (int signal : kSessionSignals) std::signal(signal, SIG_DFL);
}

int OnLostConnection(Display*) {
  static const char line[] = "orvane: the connection to the display was lost\n";
  (void)!write(STDERR_FILENO, line, sizeof line - 1);
  // exit() would run clean-ups that call into the dead connection; the program's
  // last writes (at_quick_exit) touch files only.
  std::quick_exit(1);
}

}  // namespace

void WatchSessionSignals(std::function<void()> request) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;  // the signals keep their default action
  wakeWrite = ends[1];
  std::thread([read_end = ends[0], request = std::move(request)] {
    unsigned char byte;
    for (;;) {
      const ssize_t got = read(read_end, &byte, 1);
      if (got == 1) request();
      if (got == 0 || (got < 0 && errno != EINTR)) return;
    }
  }).detach();
  struct sigaction action {};
  action.sa_handler = OnSessionSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSessionSignals) sigaction(signal, &action, nullptr);
  pthread_atfork(nullptr, nullptr, RestoreDefaultsInChild);
}

void EndForNoDisplay(const char* why) {
  std::fprintf(stderr, "orvane: no display: %s\n", why);
  std::fflush(stderr);
  std::_Exit(1);  // nothing has been shown or changed yet; other threads may be running
}

// The X library SDL loaded for itself, reached by its name.
void EndOnLostX11Connection() {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  using Setter = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<Setter>(dlsym(x11, "XSetIOErrorHandler"))) set(&OnLostConnection);
  dlclose(x11);  // SDL still holds it
}

}  // namespace backend::sdl
