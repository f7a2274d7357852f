// A headless program whose main scenario, once the stage stands, runs one
// screen on its own thread while a second thread plays the user through the
// backend's input. The screen publishes its state on every wait; the user
// waits for the state it needs before the next input.
#pragma once

#include "support/program_test.h"

namespace modetest {

using test::Observed;
using test::Outcome;

// The stage's system pictures and the wait dialog, small; the program ends
// when the screen has run and the user is done.
class ModeProgram : public test::ProgramTest {
 protected:
  ModeProgram();
};

}  // namespace modetest
