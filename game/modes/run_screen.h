// How the menus open a screen: it is built behind the wait dialog, then run
// nested on the opener's thread with its input, so that a load exception
// unwinds through the opener.
#pragma once

#include "game/runtime/base_scenario.h"

void RunScreen(CBaseScenario& opener, CBaseScenario& screen);
