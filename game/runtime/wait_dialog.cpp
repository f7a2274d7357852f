#include "game/runtime/wait_dialog.h"

#include "game/shell/stage.h"

void CBaseScenario::CWaitDialog::SetUp() {
  if (!dynamic_cast<CBaseScenario*>(GetParent())) return;
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  viewport.AddLayer(&picture);
  viewport.AddLayer(&text);
  picture.Show(1, 1, 1, 1);
  text.Show(1, 1, 1, 1);
}

int CBaseScenario::CWaitDialog::Body() {
  while (Wait(kBlink) == 0) text.Show(!text.IsVisible(), 1, 1, 1);
  Exit(0);
}

void CBaseScenario::CWaitDialog::Finish() {
  text.Show(0, 1, 1, 1);
  picture.Show(0, 1, 1, 1);
}
