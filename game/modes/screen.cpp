/*
 * Builds a screen's buttons from the layers of one opened picture, reads the stage's shared input,
 * and runs a screen nested in its opener. A button is loaded, given flags and masks, moved to its
 * place and only then added to the screen. The input helpers share the stage's one poller, so
 * input that one of them collects is gone for the next.
 */
#include "game/modes/screen.h"

#include "engine/files/resource.h"
#include "game/runtime/stage.h"

ScreenPicture::ScreenPicture(LPCSTR name, LPCSTR kindDirectory) {
  psd = VRN::OpenResource(file, name, kindDirectory, ".PSD", &size);
}

// A layer at (320, 200) on a screen whose origin is (20, 50) moves to (300, 150), since a child is
// placed relative to its parent.
void PlaceOnScreen(VRN::CLayerControl& layer, const VRN::CLayerControl& screen) {
  const POINT at = layer.GetPosition();
  const POINT origin = screen.GetPosition();
  layer.Move(at.x - origin.x, at.y - origin.y, VRN::kLater, VRN::kLater, VRN::kLater);
}

int MakeScreenButton(VRN::CLayerControlButton& button, VRN::CLayerControl& screen, const ScreenPicture& picture,
                     LPCSTR layer, const StateMasks& masks, int behaviour) {
  // The picture is tested first, so a missing one never reaches LoadPSD with null data.
  if (!picture || !button.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), VRN::PsdSelector(layer),
                                  VRN::CLayerControlCompositor::kAutomaticCount)) {
    button.DetachLayer();
    return 0;
  }
  // Loading restored the default flags; the masks depend on the behaviour.
  // The parts come all visible: the button's image is redrawn with its normal look alone.
  button.ChangeFlags(behaviour, 0);
  button.SetStateMasks(masks.normal, masks.hot, masks.pressed, masks.checked, masks.disabled, VRN::kNow, VRN::kLater,
                       VRN::kLater);
  button.SetChecked(VRN::kOff, VRN::kLater, VRN::kLater, VRN::kLater);
  PlaceOnScreen(button, screen);
  button.Show(VRN::kShown, VRN::kLater);
  // A button made again may still be a child of this screen; it is not added twice.
  if (button.GetParentLayer() != &screen) screen.AddLayer(&button);
  return 1;
}

void RemoveScreenButton(VRN::CLayerControlButton& button) {
  button.DetachLayer();
  button.Clear();
}

// The table is indexed by the state bits combined, so hot and pressed together need an entry of
// their own beside each single one.
void COptionButton::SetCheckedLooks(DWORD hotChecked, DWORD pressedChecked) {
  stateMasks[kHot | kChecked] = hotChecked;
  stateMasks[kPressed | kChecked] = pressedChecked;
  stateMasks[kHot | kPressed | kChecked] = pressedChecked;
  SetState(GetState(), VRN::kLater, VRN::kLater, VRN::kLater);
}

void DiscardScreenInput() {
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  poller.WaitCancel(0, 1);
  poller.WaitConfirm(0, 1);
  poller.WaitNavigation(0, 1);
}

bool TakeCancel() { return GetStage().inputPoller.WaitCancel(0, 1) != 0; }

int TakeNavigation() { return GetStage().inputPoller.WaitNavigation(0, 1); }

void RunScreen(CBaseScenario& opener, CBaseScenario& screen) {
  opener.ShowWaitDialog(1, -1);
  screen.SetUp();
  opener.ShowWaitDialog(0, -1);
  screen.Start(0, false, true);
}
