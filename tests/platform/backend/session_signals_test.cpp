// The session's signals on the desktop backend: the first asks the program to
// end (it then closes its windows and unwinds), a second ends it at once. Each
// case runs in a forked child, whose asking stands in for a slow unwinding.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_session.h"

namespace {

struct SessionSignal {
  int number;
  const char* name;
};

void PrintTo(const SessionSignal& signal, std::ostream* out) { *out << signal.name; }

class SessionSignals : public ::testing::TestWithParam<SessionSignal> {};

TEST_P(SessionSignals, TheFirstAsksToEndOnceAndASecondEndsTheProcessByItself) {
  int asked[2];
  ASSERT_EQ(pipe2(asked, O_CLOEXEC), 0);
  const pid_t child = fork();
  if (child == 0) {
    backend::sdl::WatchSessionSignals([&] { (void)!write(asked[1], "E", 1); });
    (void)!write(asked[1], "R", 1);
    for (;;) pause();
  }
  close(asked[1]);
  char said = 0;
  ASSERT_EQ(read(asked[0], &said, 1), 1);
  ASSERT_EQ(said, 'R');
  kill(child, GetParam().number);
  ASSERT_EQ(read(asked[0], &said, 1), 1);
  EXPECT_EQ(said, 'E') << "asked to end, still running";
  kill(child, GetParam().number);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().number);
  EXPECT_EQ(read(asked[0], &said, 1), 0) << "asked only once";
  close(asked[0]);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionSignals,
                         ::testing::Values(SessionSignal{SIGTERM, "Term"}, SessionSignal{SIGINT, "Int"},
                                           SessionSignal{SIGHUP, "Hup"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
