// What every screen shares: its controls, made from the layers of one system
// picture (each button at its layer's place, measured from the screen picture's
// origin); its keyboard (cancel, confirm and navigation from the stage's poller,
// Up and Down or numpad 8 and 2 moving the hot look along a column of buttons);
// and the way a menu opens it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "engine/files/file_map.h"
#include "engine/layers/layer_control_button.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/hot_button.h"

// One picture opened for the making of controls; null data when it is missing.
struct ScreenPicture {
  VRN::CFileMap file;
  const void* psd = nullptr;
  std::uint64_t size = 0;

  ScreenPicture(LPCSTR name, LPCSTR kindDirectory);
  explicit operator bool() const { return psd != nullptr; }
};

// The looks of the five button states, as part-layer bit masks.
struct StateMasks {
  DWORD normal, hot, pressed, checked, disabled;
};

// Moves the layer so that it keeps its place in the picture it came from.
void PlaceOnScreen(VRN::CLayerControl& layer, const VRN::CLayerControl& screen);

// Makes the button from the named layer with its behaviour bits and looks, not
// checked, placed, shown and a child of the screen. 0 when the layer does not
// load: the button is then left cleared and out of the screen.
int MakeScreenButton(VRN::CLayerControlButton& button, VRN::CLayerControl& screen, const ScreenPicture& picture,
                     LPCSTR layer, const StateMasks& masks, int behaviour = 0);

// Takes the button out of its screen and clears it.
void RemoveScreenButton(VRN::CLayerControlButton& button);

// A radio button whose checked look shows through hot and pressed: the
// options of the settings screen and the tracks of the sound room.
class COptionButton : public VRN::CLayerControlButton {
 public:
  // Before the button joins a window: the masks are its own until then.
  void SetCheckedLooks(DWORD hotChecked, DWORD pressedChecked);
};

// Pending cancel, confirm and navigation input is dropped.
void DiscardScreenInput();
// A cancel input arrived since the last look; it is collected.
bool TakeCancel();
// One navigation key, collected; 0 when none arrived.
int TakeNavigation();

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
  for (std::size_t i = 0; i < N; ++i) buttons[i].SetHot(static_cast<int>(i) == target, VRN::kNow, VRN::kNow, VRN::kNow);
}

// Collects the clicks of the column; the first clicked button, or -1.
template <class Button, std::size_t N>
int FirstClicked(Button (&buttons)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i].WaitClick(0)) return static_cast<int>(i);
  return -1;
}

// How the menus open a screen: it is built behind the wait dialog, then run
// nested on the opener's thread with its input, so that a load exception
// unwinds through the opener.
void RunScreen(CBaseScenario& opener, CBaseScenario& screen);
