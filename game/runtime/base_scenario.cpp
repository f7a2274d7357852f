/*
 * Shows or hides the stage's one wait dialog: an earlier run is stopped and both its layers are
 * emptied before new ones load, so hiding is just the first half of showing.
 */
#include "game/runtime/base_scenario.h"

#include <cstdlib>
#include <initializer_list>

#include "engine/files/psd.h"
#include "engine/files/resource.h"
#include "game/runtime/wait_dialog.h"
#include "game/shell/stage.h"

namespace {

constexpr const char* kWaitPictures[] = {"ノーマル", "ノーマル", "ノーマル", "ノーマル", "ノーマル", "ノーマル"};
constexpr int kLastWaitPicture = 5;

int ChooseWaitPicture(int picture) {
  if (picture > kLastWaitPicture) return 0;
  // The remainder is 0 to 4, so a random pick is 1 to 5 (7 gives 3) and never picture 0.
  if (picture < 0) return std::rand() % kLastWaitPicture + 1;
  return picture;
}

}  // namespace

int CBaseScenario::ShowWaitDialog(int show, int picture) {
  CWaitDialog& dialog = GetStage().waitDialog;
  dialog.Stop();
  for (VRN::CLayerControl* control : {&dialog.text, &dialog.picture}) {
    control->Show(0, 1, 1, 1);
    control->DetachLayer();
    control->Reset();
  }
  if (!show) return 1;

  VRN::CFileMap file;
  std::uint64_t size = 0;
  const void* psd = VRN::OpenResource(file, "WAIT", "SYSTEM", ".PSD", &size);
  // Without the resource the dialog still starts, with both layers left empty.
  if (psd) {
    dialog.picture.LoadLayer(psd, size, VRN::PsdSelector(kWaitPictures[ChooseWaitPicture(picture)]));
    dialog.text.LoadLayer(psd, size, VRN::PsdSelector("しばらくお待ちください"));
  }
  // The dialog's start parameter would be the caller; nothing reads it, and a
  // pointer does not fit the parameter here.
  dialog.Start(0, true, false);
  return 1;
}
