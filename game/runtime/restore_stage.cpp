#include <string>

#include "engine/files/failure_report.h"
#include "engine/layers/layer_control_animator.h"
#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/saved_path.h"
#include "game/runtime/saved_text.h"
#include "game/runtime/stage.h"
#include "game/runtime/wait_dialog.h"

namespace {

// A transition from a save that names no animation shows the picture at once.
int SavedTransition(std::int32_t transition) {
  return transition >= VRN::CLayerControlAnimator::kNoAnimation &&
                 transition <= VRN::CLayerControlAnimator::kRevealColumns
             ? transition
             : VRN::CLayerControlAnimator::kNoAnimation;
}

// A record naming a place outside the data is taken as a file that is not there.
bool AreUsable(const std::string& directory, const std::string& file) {
  for (const std::string* part : {&directory, &file})
    if (!IsInsideDataFolders(*part)) {
      ReportUnusableSavedPath(*part);
      return false;
    }
  return true;
}

}  // namespace

// The records are copied out of their fields first: a record from a file ends
// within its field whatever the file holds. However many of its files are
// missing, the reader hears of it once.
int CBaseScenario::RestoreStage() {
  Stage& stage = GetStage();
  if (!GetWaitDialog().IsRunning()) ShowWaitDialog(1, 0);
  for (int channel = 0; channel < kChannelCount; ++channel) PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
  for (int p = kPlaneCount - 1; p >= 0; --p)
    ShowPicture(p, 1, 0, nullptr, nullptr, nullptr, VRN::CLayerControlAnimator::kRevealRows);
  stage.texts[Stage::kMessageText].ClearText(1, 1);
  SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
  ShowMessageWindow(VRN::kShown, 0, VRN::kNow, VRN::kNow, VRN::kNow);

  VRN::CFailureReportBatch oneReport;
  const StoryState& story = GetGameState().story;
  for (int p = 0; p < kPlaneCount; ++p) {
    const PlaneRecord& record = story.planes[p];
    const std::string directory(SavedText(record.directory)), file(SavedText(record.file)),
        layer(SavedText(record.layer));
    if (!AreUsable(directory, file)) continue;
    ShowPicture(p, 0, 0, directory.c_str(), file.c_str(), layer.c_str(), SavedTransition(story.planeTransitions[p]));
  }
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!story.soundLoops[channel]) continue;
    const SoundRecord& record = story.sounds[channel];
    const std::string directory(SavedText(record.directory)), file(SavedText(record.file)),
        name(SavedText(record.secondName));
    if (!AreUsable(directory, file)) continue;
    PlaySound(channel, 0, 0, directory.c_str(), file.c_str(), name.c_str(),
              static_cast<int>(story.soundLoops[channel]));
  }
  ShowWaitDialog(0, -1);
  return 1;
}
