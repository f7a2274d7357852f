/*
 * Puts a picture and a text line from one PSD over the stage and blinks the line until the dialog
 * is stopped. ShowWaitDialog is the way in: it stops a running dialog, empties both layer controls
 * and, when asked to show, loads them and starts the dialog again. SetUp then adds the layers to
 * the viewport, Body toggles the text and Finish hides both.
 */
#include "game/runtime/wait_dialog.h"

#include <cstdlib>
#include <initializer_list>

#include "engine/files/psd.h"
#include "engine/files/resource.h"
#include "game/runtime/stage.h"

namespace {

constexpr const char* kWaitPictures[] = {"ノーマル", "ノーマル", "ノーマル", "ノーマル", "ノーマル", "ノーマル"};
constexpr int kLastWaitPicture = 5;

int ChooseWaitPicture(int picture) {
  // Above 5 gives entry 0; a negative number draws one at random, where rand() % 5 + 1 is 1 to 5,
  // so entry 0 is not drawn.
  if (picture > kLastWaitPicture) return 0;
  if (picture < 0) return std::rand() % kLastWaitPicture + 1;
  return picture;
}

}  // namespace

CBaseScenario::CWaitDialog& GetWaitDialog() {
  // Allocated once and not deleted, so its destructor does not run during the exit of the process.
  static CBaseScenario::CWaitDialog* const dialog = new CBaseScenario::CWaitDialog;
  return *dialog;
}

void CBaseScenario::CWaitDialog::SetUp() {
  if (!dynamic_cast<CBaseScenario*>(GetParent())) return;
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  viewport.AddLayer(&picture);
  viewport.AddLayer(&text);
  picture.Show(VRN::kShown, VRN::kNow);
  text.Show(VRN::kShown, VRN::kNow);
}

int CBaseScenario::CWaitDialog::Body() {
  while (Wait(kBlink) == 0) text.Show(!text.IsVisible(), VRN::kNow);
  Exit(0);
}

void CBaseScenario::CWaitDialog::Finish() {
  text.Show(VRN::kHidden, VRN::kNow);
  picture.Show(VRN::kHidden, VRN::kNow);
}

int CBaseScenario::ShowWaitDialog(int show, int picture) {
  CWaitDialog& dialog = GetWaitDialog();
  // Stopped before the layers are touched, since Body toggles the text as long as it runs.
  dialog.Stop();
  for (VRN::CLayerControl* control : {&dialog.text, &dialog.picture}) {
    control->Show(VRN::kHidden, VRN::kNow);
    control->DetachLayer();
    control->Reset();
  }
  if (!show) return 1;

  VRN::CFileMap file;
  std::uint64_t size = 0;
  const void* psd = VRN::OpenResource(file, "WAIT", "SYSTEM", ".PSD", &size);
  if (psd) {
    dialog.picture.LoadLayer(psd, size, VRN::PsdSelector(kWaitPictures[ChooseWaitPicture(picture)]));
    dialog.text.LoadLayer(psd, size, VRN::PsdSelector("しばらくお待ちください"));
  }
  // The dialog's start parameter would be the caller; nothing reads it, and a
  // pointer does not fit the parameter here.
  dialog.Start(0, true, false);
  return 1;
}
