// A numbered routine as C++: a member of CStory with one gated
// primitive call per statement, branches on flag bits, and the choice's index
// (or 0) as its result. The output is ASCII whatever the texts hold.
#pragma once

#include <string>
#include <vector>

#include "tools/storyc/script.h"

namespace storyc {

// `source` names the file in the output's comments.
std::string EmitRoutine(const Routine& routine, const std::string& source);

}  // namespace storyc
