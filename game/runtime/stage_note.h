// A short note over the stage for about a second ("クイックセーブしました"): a
// layer of the system picture "NOTE", shown on a thread of its own so that the
// story goes on; a newer note replaces it. It outlasts a load, which unwinds the
// story that showed it.
#pragma once

#include "engine/layers/layer_control.h"
#include "engine/threads/scenario.h"

class CStageNote : public VRN::CScenario {
 public:
  static constexpr DWORD kShownFor = 1200;

  ~CStageNote() override { Stop(); }

  // Shows the layer of "NOTE" named `line`; nothing when the picture lacks it.
  void ShowLine(const char* line);

  void SetUp() override;
  int Body() override;
  void Finish() override;
  // Skipping never shortens the note.
  bool IsSkipRequested() override { return false; }
  int IsSkipInput() override { return 0; }

 private:
  VRN::CLayerControl picture_;
};

// The one note of the process, over the stage; the main scenario adopts it while
// it builds the stage.
CStageNote& GetStageNote();
