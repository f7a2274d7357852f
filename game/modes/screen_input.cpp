/*
 * Drains and reads the stage's shared input poller, and turns a navigation key into the index of
 * the button to become hot.
 */
#include "game/modes/screen_input.h"

#include "game/shell/stage.h"

void DiscardScreenInput() {
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  poller.WaitCancel(0, 1);
  poller.WaitConfirm(0, 1);
  poller.WaitNavigation(0, 1);
}

bool TakeCancel() { return GetStage().inputPoller.WaitCancel(0, 1) != 0; }

int TakeNavigation() { return GetStage().inputPoller.WaitNavigation(0, 1); }

int MoveHot(int key, int hot, int count) {
  // Up with nothing hot (-1) also gives the first button.
  if (key == VK_UP || key == VK_NUMPAD8) return hot > 0 ? hot - 1 : 0;
  if (key == VK_DOWN || key == VK_NUMPAD2) return hot < 0 ? 0 : hot + 1 < count ? hot + 1 : hot;
  return hot;
}
