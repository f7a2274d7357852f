// The scene table: every scene of the story by its label. A label's position is
// its scene index, which also picks the scene's read mark.
#pragma once

#include <string_view>

#include "game/runtime/system_data.h"

// Views, so that a search compares lengths before any byte.
extern const std::string_view SceneLabels[kSceneLabelCount];

// The position of the label in the table, compared without regard to case; -1 when absent.
int FindSceneLabel(std::string_view label);
