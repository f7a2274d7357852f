// A test of the real program, headless, in a fresh directory with a profile
// that names the harness's entry: the harness's verbs, and its problems and the
// program's exit code as failures of the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/runtime/game_state.h"
#include "game/shell/main_scenario.h"
#include "platform/backend/headless/headless.h"
#include "support/program_harness.h"
#include "support/temp_directory.h"

namespace test {

class ProgramTest : public ::testing::Test, public ProgramHarness {
 protected:
  ProgramTest() {
    std::filesystem::current_path(directory_.Host());
    backend::headless::Instance().TakeShownMessageBoxes();
    WriteProfile("");
  }
  ~ProgramTest() override {
    backend::headless::Instance().TakeShownMessageBoxes();
    GameState& state = GetGameState();
    state.skipMode = false;
    state.resuming = false;
    state.clickCompletes = false;
  }

  void WriteProfile(const std::string& sections, const std::string& startupKeys = "") {
    ProgramHarness::WriteProfile(directory_.Host(), sections, startupKeys);
  }

  Outcome Run(Entry entry, User user, const RunOptions& options = {}) {
    Outcome outcome = ProgramHarness::Run(std::move(entry), std::move(user), options);
    for (const std::string& problem : outcome.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(outcome.exitCode, 0);
    return outcome;
  }

  TempDirectory directory_;
  CurrentDirectoryGuard currentDirectory_;
  TempDirectory runtime_;
  EnvironmentGuard runtimeSetting_{"XDG_RUNTIME_DIR", runtime_.Host()};
};

}  // namespace test
