// The real program, headless, playing a scene routine written by a test: the
// stage is built from small pictures made here, the routine runs on the story's
// thread and a player acts on another thread through injected input.
#pragma once

#include "support/program_test.h"

namespace test {

class StoryHarness : public ProgramTest {
 protected:
  StoryHarness();

  // Runs the program until `scene` has returned on the story's thread, while
  // `player` (when given) acts on a thread of its own; then closes the program.
  void Play(Entry scene, User player = nullptr) {
    EXPECT_TRUE(Run(std::move(scene), std::move(player)).returned) << "the scene ran to its end";
  }
};

}  // namespace test
