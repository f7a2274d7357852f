/*
 * Runs the show from Body: the layers in command-line order, then the text if there is one, then
 * the wait. Open keeps every document under its source name, so one that serves several layers, or
 * a layer and the inks, is opened once and stays open as long as the scenario. The first step that
 * fails ends the show and asks the window to close.
 */
#include "tools/layerview/show_scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace layerview {
namespace {

int AnimationKindOf(Transition transition) {
  switch (transition) {
    case Transition::kFade:
      return VRN::CLayerControlAnimator::kFadeIn;
    case Transition::kRows:
      return VRN::CLayerControlAnimator::kRevealRows;
    case Transition::kColumns:
      return VRN::CLayerControlAnimator::kRevealColumns;
    case Transition::kNone:
      break;
  }
  return VRN::CLayerControlAnimator::kNoAnimation;
}

// A word of digits is a layer index; anything else a layer name.
INT_PTR SelectorOf(const std::string& layer) {
  // At most five digits count as an index, which keeps std::stoi within range: "12" is layer 12,
  // "123456" a name.
  const bool digits = !layer.empty() && layer.size() < 6 &&
                      std::all_of(layer.begin(), layer.end(), [](unsigned char c) { return std::isdigit(c); });
  return digits ? std::stoi(layer) : VRN::PsdSelector(layer.c_str());
}

// The default face of the engine's text at the given height, smoothed.
LOGFONTA TextFont(int height) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = height / 2;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH;
  std::strcpy(font.lfFaceName, "ＭＳ ゴシック");
  return font;
}

}  // namespace

// Options and viewport are kept by reference, so both must outlive the scenario.
ShowScenario::ShowScenario(const Options& options, VRN::CLayerControlViewport& viewport, HWND window)
    : options_(options), viewport_(viewport), window_(window) {}

// The thread ends before the layers it works on go.
ShowScenario::~ShowScenario() { Stop(); }

int ShowScenario::Body() {
  if (!ShowLayers() || (!options_.text.empty() && !TypeText())) {
    // Posted, not called, since the window belongs to another thread. The result 1 is what main
    // turns into its exit status.
    PostMessageA(window_, WM_CLOSE, 0, 0);
    return 1;
  }
  std::puts("layerview: shown");
  // Hold may wait without end, and output to a pipe is buffered, so a program waiting for this
  // line would not see it without the flush.
  std::fflush(stdout);
  Hold();
  return 0;
}

const PictureSource* ShowScenario::Open(const std::string& source) {
  std::unique_ptr<PictureSource>& opened = sources_[source];
  if (!opened) {
    opened = std::make_unique<PictureSource>();
    if (!opened->Open(source)) {
      std::fprintf(stderr, "layerview: cannot open %s\n", source.c_str());
      // The entry must go, or the next call would find it and hand out a picture that never
      // opened. The reference is dead after this.
      sources_.erase(source);
      return nullptr;
    }
  }
  return opened.get();
}

bool ShowScenario::ShowLayers() {
  for (const LayerChoice& choice : options_.layers) {
    const PictureSource* picture = Open(choice.source);
    if (!picture) return false;
    auto stageLayer = std::make_unique<VRN::CLayerControlAnimator>();
    viewport_.AddLayer(stageLayer.get());
    // layers_ now owns the layer. The plain pointer stays good when the vector grows, because only
    // the owning pointers move.
    VRN::CLayerControlAnimator* shown = layers_.emplace_back(std::move(stageLayer)).get();
    const INT_PTR selector = choice.layer.empty() ? VRN::PSD_NONE : SelectorOf(choice.layer);
    if (!shown->LoadLayer(picture->Data(), picture->Size(), selector)) {
      std::fprintf(stderr, "layerview: no picture in layer \"%s\" of %s\n", choice.layer.c_str(), choice.source.c_str());
      return false;
    }
    shown->animationKind = AnimationKindOf(options_.transition);
    shown->Show(1, 1, 1, 1);
  }
  return true;
}

bool ShowScenario::TypeText() {
  const PictureSource* inks = Open(options_.inkSource);
  if (!inks) return false;
  viewport_.AddLayer(&text_);
  // The group is always looked up by name; a word of digits is no index here, unlike in
  // ShowLayers.
  const INT_PTR group = VRN::PsdSelector(options_.inkGroup.c_str());
  if (!text_.LoadPSD(inks->Data(), inks->Size(), group, VRN::CLayerControlCompositor::kAutomaticCount)) {
    std::fprintf(stderr, "layerview: no inks in %s\n", options_.inkSource.c_str());
    return false;
  }
  text_.SetFont(TextFont(options_.fontHeight));
  // Height 24 gives cells of 12 by 36; the width matches the font's lfWidth.
  text_.SetCellSize(options_.fontHeight / 2, options_.fontHeight * 3 / 2);
  text_.charDelay = options_.delay;
  text_.Show(1, 1, 1, 1);
  text_.DrawText(options_.text.c_str(), 1, 1);
  return true;
}

void ShowScenario::Hold() {
  // Zero means no time limit, so it must not reach Wait as a time.
  if (options_.closeAfter == 0) {
    Wait(INFINITE);
    return;
  }
  // Only a wait that returns 0 closes the window; an aborted one posts nothing.
  if (Wait(options_.closeAfter) == 0) PostMessageA(window_, WM_CLOSE, 0, 0);
}

}  // namespace layerview
