/*
 * Gives backgrounds, figures and event pictures their plane and folder, and leaves the work to
 * ShowPicture. Figures and events share plane 1, so one replaces the other.
 */
#include "game/runtime/base_scenario.h"

namespace {

constexpr int kBackgroundPlane = 0;
constexpr int kFigurePlane = 1;

}  // namespace

int CBaseScenario::ShowBackground(const char* file, const char* layer, int transition, int skipIfSame, int record) {
  return ShowPicture(kBackgroundPlane, skipIfSame, record, "BG", file, layer, transition);
}

int CBaseScenario::ShowCharacter(const char* file, const char* layer, int transition, int skipIfSame, int record) {
  return ShowPicture(kFigurePlane, skipIfSame, record, "CHAR", file, layer, transition);
}

// An event picture covers the stage: the background under it goes.
int CBaseScenario::ShowEvent(const char* file, const char* layer, int transition, int skipIfSame, int record) {
  // The background goes only after the event picture is up; a failed or repeated event leaves it
  // alone.
  if (!ShowPicture(kFigurePlane, skipIfSame, record, "EVENT", file, layer, transition)) return 0;
  return ShowPicture(kBackgroundPlane, skipIfSame, record, nullptr, nullptr, nullptr, 0);
}
