#include "game/modes/screen_controls.h"

#include "engine/files/resource.h"

ScreenPicture::ScreenPicture(LPCSTR name, LPCSTR kindDirectory) {
  psd = VRN::OpenResource(file, name, kindDirectory, ".PSD", &size);
}

void PlaceOnScreen(VRN::CLayerControl& layer, const VRN::CLayerControl& screen) {
  const POINT at = layer.GetPosition();
  const POINT origin = screen.GetPosition();
  layer.Move(at.x - origin.x, at.y - origin.y, 0, 0, 0);
}

int MakeScreenButton(VRN::CLayerControlButton& button, VRN::CLayerControl& screen, const ScreenPicture& picture,
                     LPCSTR layer, const StateMasks& masks, int behaviour) {
  if (!picture || !button.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), VRN::PsdSelector(layer),
                                  VRN::CLayerControlCompositor::kAutomaticCount)) {
    button.DetachLayer();
    return 0;
  }
  // Loading restored the default flags; the masks depend on the behaviour.
  // The parts come all visible: the button's image is redrawn with its normal look alone.
  button.ChangeFlags(behaviour, 0);
  button.SetStateMasks(masks.normal, masks.hot, masks.pressed, masks.checked, masks.disabled, 1, 0, 0);
  button.SetChecked(0, 0, 0, 0);
  PlaceOnScreen(button, screen);
  button.Show(1, 0, 0, 0);
  if (button.GetParentLayer() != &screen) screen.AddLayer(&button);
  return 1;
}

void RemoveScreenButton(VRN::CLayerControlButton& button) {
  button.DetachLayer();
  button.Clear();
}
