/*
 * Sets the masks for a checked button that is hot or pressed, then reapplies the current state to
 * show them.
 */
#include "game/modes/option_button.h"

void COptionButton::SetCheckedLooks(DWORD hotChecked, DWORD pressedChecked) {
  stateMasks[kHot | kChecked] = hotChecked;
  stateMasks[kPressed | kChecked] = pressedChecked;
  stateMasks[kHot | kPressed | kChecked] = pressedChecked;
  SetState(GetState(), 0, 0, 0);
}
