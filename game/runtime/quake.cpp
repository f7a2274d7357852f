/*
 * Shakes the stage through a table of offsets whose last entry, 0, puts it back at rest.
 */
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"

namespace {

// The stage's vertical offsets, a step each; the thirteenth is -16 again.
constexpr int kQuakeOffsets[] = {-128, 0, 128, 0, -64, 0, 64, -32, 0, 32, -16, 0, -16, 0};

}  // namespace

int CBaseScenario::Quake(DWORD interval) {
  if (IsSkippingEffects()) return 0;
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  const DWORD start = GetTickCount();
  DWORD k = 0;
  for (int offset : kQuakeOffsets) {
    viewport.Move(0, offset, VRN::kNow, VRN::kNow, VRN::kNow);
    // Due times count from the common start, so delays do not add up: at interval 50 the third
    // step's wait ends at 100 ms.
    const DWORD due = k++ * interval;
    const DWORD elapsed = GetTickCount() - start;
    const DWORD rest = GetGameState().skipMode || elapsed >= due ? 0 : due - elapsed;
    if (Wait(rest)) Exit(0);
  }
  return 1;
}
