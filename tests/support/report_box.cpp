// The engine's and the game's tests see the failures of files in the report
// box, as the program does once its start-up has installed it; not every test
// starts the program.
#include "engine/window/error_report.h"

namespace {

const bool kInstalled = (VRN::InstallFailureReport(), true);

}  // namespace
