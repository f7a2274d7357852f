// SDL shows its X11 box from a forked child. Killed while such a box is up, the
// program takes the child with it; a child forked at any other time (a program
// the shell started) lives on. Each case runs the "program" in a forked child.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl/sdl_box.h"

namespace {

struct ChildCase {
  const char* name;
  bool showingBox;
  bool endsWithProgram;
};

class ForkedChild : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ForkedChild, EndsWithTheProgramOnlyWhileABoxIsUp) {
  { const backend::sdl::ForkedChildrenEndWithProcess registered; }  // before any fork of the test
  int alive[2];  // the child holds the writing end as long as it lives
  ASSERT_EQ(pipe2(alive, O_CLOEXEC), 0);
  const pid_t program = fork();
  if (program == 0) {
    std::optional<backend::sdl::ForkedChildrenEndWithProcess> box;
    if (GetParam().showingBox) box.emplace();
    const pid_t child = fork();
    if (child == 0)
      for (;;) pause();
    (void)!write(alive[1], &child, sizeof child);
    for (;;) pause();
  }
  close(alive[1]);
  pid_t child = 0;
  ASSERT_EQ(read(alive[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  kill(program, SIGKILL);
  ASSERT_EQ(waitpid(program, nullptr, 0), program);
  // The kernel signals the child as the program ends, before the program can be waited for.
  pollfd end{alive[0], POLLIN, 0};
  const int ready = poll(&end, 1, GetParam().endsWithProgram ? 10000 : 0);
  char byte;
  const bool ended = ready == 1 && read(alive[0], &byte, 1) == 0;
  if (!ended) kill(child, SIGKILL);
  close(alive[0]);
  EXPECT_EQ(ended, GetParam().endsWithProgram);
}

INSTANTIATE_TEST_SUITE_P(Children, ForkedChild,
                         ::testing::Values(ChildCase{"OfABox", true, true}, ChildCase{"OfAnythingElse", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
