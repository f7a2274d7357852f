/*
 * Turns a scene label into the call of the member routine listed for it, and into the name of its
 * voice folder.
 */
#include "game/story/story.h"

#include "engine/files/cp932.h"

#ifdef ORVANE_STORY
#include "scene_routines.h"
#endif

int CStory::PlayScene(std::string_view label) {
#ifdef ORVANE_STORY
  for (const SceneRoutine& scene : kSceneRoutines)
    if (label == scene.label) return (this->*scene.routine)();
#endif
  // Also reached when no routine carries the label; the cast keeps the parameter used in builds
  // where the loop is compiled out.
  static_cast<void>(label);
  return 0;
}

std::string VoiceName(std::string_view label) {
  std::string name(label);
  for (std::size_t i = 0; i < name.size(); ++i) {
    char& c = name[i];
    if (VRN::IsCp932LeadByte(static_cast<unsigned char>(c))) {
      ++i;  // the trail byte is half of a character, not a letter
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c == '_') {
      c = '-';
    }
  }
  return name;
}
