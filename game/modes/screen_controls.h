// The controls of a screen come from the layers of one system picture: each
// button lies at its layer's place, measured from the screen picture's origin.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "engine/files/file_map.h"
#include "engine/layers/layer_control_button.h"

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
