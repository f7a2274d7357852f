/*
 * Finds a scene's mark and returns a reference, so callers change `system` directly.
 */
#include "game/runtime/read_marks.h"

#include "game/story/scene_labels.h"

std::uint32_t& ReadMark(SystemData& system, std::string_view sceneLabel) {
  const int index = FindSceneLabel(sceneLabel);
  return index < 0 ? system.sharedReadMark : system.readMarks[index];
}
