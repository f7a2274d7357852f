// The engine's tests see the failures of files in the report box, as the
// program does once its start-up has installed it.
#include "engine/window/error_report.h"

namespace {

const bool kInstalled = (VRN::InstallFailureReport(), true);

}  // namespace
