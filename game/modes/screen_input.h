// The keyboard of the screens: the stage's poller gives cancel, confirm and
// navigation input; Up and Down (or numpad 8 and 2) move the hot look along a
// column of buttons.
#pragma once

#include <cstddef>

#include "engine/layers/layer_control_button.h"

// Pending cancel, confirm and navigation input is dropped.
void DiscardScreenInput();
// A cancel input arrived since the last look; it is collected.
bool TakeCancel();
// One navigation key, collected; 0 when none arrived.
int TakeNavigation();

// The button the key moves the hot look to from `hot` (-1: none): Up stops at
// the first, Down starts at the first and stops at the last. Other keys keep it.
int MoveHot(int key, int hot, int count);

// A column is an array of buttons of one kind.
// The first hot button, or -1.
template <class Button, std::size_t N>
int FirstHot(Button (&buttons)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i].GetState() & VRN::CLayerControlButton::kHot) return static_cast<int>(i);
  return -1;
}

// The target is hot, every other button of the column is not.
template <class Button, std::size_t N>
void SetOnlyHot(Button (&buttons)[N], int target) {
  for (std::size_t i = 0; i < N; ++i) buttons[i].SetHot(static_cast<int>(i) == target, 1, 1, 1);
}

// Collects the clicks of the column; the first clicked button, or -1.
template <class Button, std::size_t N>
int FirstClicked(Button (&buttons)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i].WaitClick(0)) return static_cast<int>(i);
  return -1;
}
