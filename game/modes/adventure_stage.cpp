// The stage as the adventure mode leaves it between stories: no sound, no
// choice, no message, no picture.
#include "engine/layers/layer_control_animator.h"
#include "game/modes/adventure_mode.h"
#include "game/shell/stage.h"

void CAdventureMode::ResetStage() {
  for (int channel = 0; channel < kChannelCount; ++channel) PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
  Stage& stage = GetStage();
  for (VRN::CLayerControlButton& button : stage.choices) {
    button.Show(0, 1, 1, 1);
    button.Disable();
  }
  SetNamePlateVisible(0, 1, 1, 1);
  ShowMessageWindow(0, 0, 1, 1, 1);
  stage.texts[Stage::kMessageText].ClearText(1, 1);
  // From the top plane down; a plane that already shows nothing is left alone.
  for (int plane = kPlaneCount - 1; plane >= 0; --plane)
    ShowPicture(plane, 1, 0, nullptr, nullptr, nullptr, VRN::CLayerControlAnimator::kRevealRows);
}
