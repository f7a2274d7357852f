// The keyboard of the screens: the stage's poller gives cancel, confirm and
// navigation input; Up and Down (or numpad 8 and 2) move the hot look along a
// column of buttons.
#pragma once

#include <span>

#include "engine/layers/layer_control_button.h"

// Pending cancel, confirm and navigation input is dropped.
void DiscardScreenInput();
// A cancel input arrived since the last look; it is collected.
bool TakeCancel();
// One navigation key, collected; 0 when none arrived.
int TakeNavigation();

// The first hot button, or -1.
int FirstHot(std::span<VRN::CLayerControlButton> buttons);
// The button the key moves the hot look to from `hot` (-1: none): Up stops at
// the first, Down starts at the first and stops at the last. Other keys keep it.
int MoveHot(int key, int hot, int count);
// The target is hot, every other button of the column is not.
void SetOnlyHot(std::span<VRN::CLayerControlButton> buttons, int target);
// Collects the clicks of the column; the first clicked button, or -1.
int FirstClicked(std::span<VRN::CLayerControlButton> buttons);
