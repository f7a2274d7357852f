// What the viewer shows, run as a scenario on its own thread so that every
// layer operation travels to the window thread as the story's do: the chosen
// PSD layers one over the other, each with the transition, then a line of text
// typed with its inks. Prints "shown" when everything is on screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/layers/layer_control_text.h"
#include "engine/layers/layer_control_viewport.h"
#include "engine/threads/scenario.h"
#include "tools/layerview/command_line.h"
#include "tools/layerview/picture_source.h"

namespace layerview {

class ShowScenario : public VRN::CScenario {
 public:
  ShowScenario(const Options& options, VRN::CLayerControlViewport& viewport, HWND window);
  ~ShowScenario() override;

  int Body() override;

 private:
  // The document of a source, opened on first use; null when it cannot be opened.
  const PictureSource* Open(const std::string& source);
  bool ShowLayers();
  bool TypeText();
  // Holds the picture until the given time is over or the show is aborted.
  void Hold();

  const Options& options_;
  VRN::CLayerControlViewport& viewport_;
  HWND window_;
  std::map<std::string, std::unique_ptr<PictureSource>> sources_;
  std::vector<std::unique_ptr<VRN::CLayerControlAnimator>> layers_;
  VRN::CLayerControlText text_;
};

}  // namespace layerview
