#pragma once

#include "engine/threads/scenario.h"
#include "engine/window/view.h"
#include "game/runtime/stage.h"

// Puts the stage on the view: the input poller, the viewport (not drawing yet),
// the 32 x 4 plane animators, then from the system picture "TEXT" the message
// window, the choice buttons and the text layers. The owner adopts the stage's
// scenarios. The debug picture and text are shown only with `debugWindow`.
void BuildStage(Stage& stage, VRN::CScenario& owner, VRN::CView& view, bool debugWindow);
