#pragma once

#include "engine/threads/scenario.h"

// The default scenario procedure, exported by name: runs the main scenario as a
// child of `parent`, synchronously on the calling thread.
extern "C" __attribute__((visibility("default"))) int ScenarioProc(VRN::CScenario* parent);

using ScenarioProcedure = int (*)(VRN::CScenario* parent);
