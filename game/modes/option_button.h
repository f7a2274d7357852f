// A radio button whose checked look shows through hot and pressed: the
// options of the settings screen and the tracks of the sound room.
#pragma once

#include "engine/layers/layer_control_button.h"

class COptionButton : public VRN::CLayerControlButton {
 public:
  // Before the button joins a window: the masks are its own until then.
  void SetCheckedLooks(DWORD hotChecked, DWORD pressedChecked);
};
