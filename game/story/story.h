// The story: the scene routines that storyc makes from the story's sources, each
// a straight list of gated script primitives. Only the adventure mode plays it;
// the other screens know the primitives alone.
#pragma once

#include <string>
#include <string_view>

#include "game/runtime/base_scenario.h"

class CStory : public CBaseScenario {
 public:
  explicit CStory(VRN::CScenario* parent) : CBaseScenario(parent) {}

#ifdef ORVANE_STORY
#include "scene_routines.inc"
#endif

 protected:
  // Runs the routine of a label (a scene or the staff roll); its result. A build
  // without the routines (ORVANE_STORY off) plays every scene as empty.
  virtual int PlayScene(std::string_view label);
};

// The voice name of a scene, the folder of its voice files: the label in upper
// case with "_" as "-" (a_01a: A-01A); double-byte characters stay as they are.
std::string VoiceName(std::string_view label);
