// The scene table: every scene of the story by its label. A label's position is
// its scene index, which also picks the scene's read mark: per scene the highest
// statement that ever passed the gate in it, so that skip mode knows what the
// player has read. Scenes outside the table share one mark.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/runtime/system_data.h"

// Views, so that a search compares lengths before any byte.
extern const std::string_view SceneLabels[kSceneLabelCount];

// The position of the label in the table, compared without regard to case; -1 when absent.
int FindSceneLabel(std::string_view label);

// The mark of a scene played to its end: skip mode passes through all of it.
constexpr std::uint32_t kSceneFinished = 0xFFFFFFFF;

std::uint32_t& ReadMark(SystemData& system, std::string_view sceneLabel);
