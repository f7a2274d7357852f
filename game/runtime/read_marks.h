// Read marks: per scene the highest statement that ever passed the gate in it,
// so that skip mode knows what the player has read. Scenes outside the scene
// table share one mark.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/runtime/system_data.h"

// The mark of a scene played to its end: skip mode passes through all of it.
constexpr std::uint32_t kSceneFinished = 0xFFFFFFFF;

std::uint32_t& ReadMark(SystemData& system, std::string_view sceneLabel);
