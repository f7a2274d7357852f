// The continuity check: every "@needs NAME" must be reached, on every path of
// the scene graph from its first scene, after some "@sets NAME". Paths follow
// every answer, with the story flags as the graph and the routines set them.
#pragma once

#include <map>
#include <string>

#include "tools/storyc/diagnostics.h"
#include "tools/storyc/script.h"

namespace storyc {

struct PlayedRoutine {
  const Routine* routine;
  std::string file;  // its source, for the messages
};

// The routine of each label of the graph (and of the staff roll); a label with
// none plays nothing and may end with any result.
using RoutinesByLabel = std::map<std::string, PlayedRoutine, std::less<>>;

struct ContinuityFigures {
  std::size_t scenes = 0;   // nodes of the graph some path reaches
  std::size_t entries = 0;  // distinct (scene, story flags) the paths reach
  std::size_t walks = 0;    // routines walked, again when a new path lacks a fact
};

ContinuityFigures CheckContinuity(const RoutinesByLabel& routines, Diagnostics& diagnostics);

}  // namespace storyc
