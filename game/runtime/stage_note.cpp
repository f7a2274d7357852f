/*
 * Shows one layer of a picture for a fixed time: ShowLine loads it and starts the run, Body waits,
 * Finish hides it.
 */
#include "game/runtime/stage_note.h"

#include "engine/files/psd.h"
#include "engine/files/resource.h"
#include "game/runtime/stage.h"

CStageNote& GetStageNote() {
  static CStageNote* const note = new CStageNote;
  return *note;
}

void CStageNote::ShowLine(const char* line) {
  // The earlier run must end first, or its Finish could hide the new line.
  Stop();
  picture_.Show(VRN::kHidden, VRN::kNow);
  picture_.DetachLayer();
  picture_.Reset();
  VRN::CFileMap file;
  std::uint64_t size = 0;
  const void* psd = VRN::OpenResource(file, "NOTE", "SYSTEM", ".PSD", &size);
  if (!psd || !picture_.LoadLayer(psd, size, VRN::PsdSelector(line))) return;
  Start(0, true, false);
}

void CStageNote::SetUp() {
  GetStage().viewport.AddLayer(&picture_);
  picture_.Show(VRN::kShown, VRN::kNow);
}

int CStageNote::Body() {
  Wait(kShownFor);
  return 0;
}

void CStageNote::Finish() { picture_.Show(VRN::kHidden, VRN::kNow); }
