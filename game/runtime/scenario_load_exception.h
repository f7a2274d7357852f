// Thrown once a save has been read into the story state: it unwinds the menus,
// the primitive and the scene routine up to the mode that resumes the story.
#pragma once

#include "engine/threads/scenario_exception.h"

class CScenarioLoadException : public VRN::CException {};
