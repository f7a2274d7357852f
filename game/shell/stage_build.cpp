/*
 * Assembles the stage's layers and hangs them on the view. BuildStage makes the viewport first,
 * because the planes, pictures, buttons and texts are then added to it in that order. The parts
 * that run as scenarios also become children of the owner. Since the same stage may be built again
 * for a later story, each part is reset or cleared before it is filled.
 */
#include "game/shell/stage_build.h"

#include <cstdio>

#include "engine/files/resource.h"
#include "game/runtime/stage_note.h"
#include "game/runtime/wait_dialog.h"

namespace {

// These are the layer names looked up in the system picture. A name's position is its index in the
// stage's array, so the order must agree with constants such as Stage::kDebugPanel, and each list
// must be as long as its loop's count.
constexpr const char* kMessageWindowLayers[] = {"吹き出しなし", "吹き出しあり", "名前", "デバッグ", "オート"};
constexpr const char* kChoiceLayers[] = {"選択肢１", "選択肢２", "選択肢３"};
constexpr const char* kTextLayers[] = {"メッセージ文字", "名前文字", "デバッグ文字"};

void AddViewport(Stage& stage, VRN::CView& view) {
  // A stage that stood on an earlier view leaves that tree first.
  stage.viewport.DetachLayer();
  view.AddHandler(&stage.inputPoller);
  // The viewport takes the size the client area has at this moment, so the view must have its
  // final size before the stage is built.
  RECT client{};
  GetClientRect(view.GetHandle(), &client);
  stage.viewport.CreateImage(client.right - client.left, client.bottom - client.top, 24);
  stage.viewport.SetName("Viewport");
  view.AddHandler(&stage.viewport);
  stage.viewport.ChangeFlags(0, VRN::CLayerControl::kComposes);
}

void AddPlanes(Stage& stage, VRN::CScenario& owner) {
  for (int p = 0; p < kPlaneCount; ++p) {
    for (int c = 0; c < Stage::kAnimatorsPerPlane; ++c) {
      VRN::CLayerControlAnimator& animator = stage.planes[p][c];
      animator.Reset();
      animator.Stop();
      animator.animationKind = VRN::CLayerControlAnimator::kNoAnimation;
      animator.animationRect = RECT{};
      char name[32];
      // The name puts the animator before the plane, the reverse of the array: planes[3][1] is
      // called "Layer[1][3]".
      std::snprintf(name, sizeof name, "%s[%u][%u]", "Layer", static_cast<unsigned>(c), static_cast<unsigned>(p));
      animator.SetName(name);
      animator.Show(VRN::kHidden, VRN::kLater);
      stage.viewport.AddLayer(&animator);
      owner.AddChild(&animator);
    }
  }
  // The black ground under every picture.
  stage.planes[0][1].CreateImage(Stage::kWidth, Stage::kHeight, 24);
  stage.planes[0][1].Show(VRN::kShown, VRN::kLater);
}

void AddMessageWindow(Stage& stage, VRN::CScenario& owner, const void* psd, std::size_t size) {
  for (int i = 0; i < Stage::kMessageWindowPictures; ++i) {
    VRN::CLayerControl& picture = stage.messageWindow[i];
    picture.Reset();
    // Without the system picture the layers stay empty but still join the viewport, so later code
    // finds the same layers either way.
    if (psd) picture.LoadLayer(psd, size, VRN::PsdSelector(kMessageWindowLayers[i]));
    picture.Show(VRN::kHidden, VRN::kLater);
    stage.viewport.AddLayer(&picture);
  }
  for (int i = 0; i < Stage::kChoiceButtons; ++i) {
    VRN::CLayerControlButton& button = stage.choices[i];
    button.Clear();
    if (psd)
      button.LoadPSD(psd, size, VRN::PsdSelector(kChoiceLayers[i]), VRN::CLayerControlCompositor::kAutomaticCount);
    button.SetStateMasks(0, 1, 2, 2, 0, VRN::kLater, VRN::kLater, VRN::kLater);
    button.SetChecked(VRN::kOff, VRN::kLater, VRN::kLater, VRN::kLater);
    button.Show(VRN::kHidden, VRN::kLater);
    // A button starts both hidden and disabled, so it has to be shown and enabled before a choice.
    button.Disable();
    stage.viewport.AddLayer(&button);
  }
  for (int i = 0; i < Stage::kTextLayers; ++i) {
    VRN::CLayerControlText& text = stage.texts[i];
    text.Clear();
    // Typing waits on the layer's stop request, which the end of an earlier
    // story on this stage left set.
    text.ResetThread();
    if (psd) text.LoadPSD(psd, size, VRN::PsdSelector(kTextLayers[i]), VRN::CLayerControlCompositor::kAutomaticCount);
    text.Show(VRN::kHidden, VRN::kLater);
    stage.viewport.AddLayer(&text);
    owner.AddChild(&text);
  }
  owner.AddChild(&GetWaitDialog());
  owner.AddChild(&GetStageNote());
}

void ShowDebugLayers(Stage& stage, bool debugWindow) {
  if (debugWindow) {
    stage.messageWindow[Stage::kDebugPanel].Show(VRN::kShown, VRN::kLater);
    stage.texts[Stage::kDebugText].Show(VRN::kShown, VRN::kLater);
    return;
  }
  // Without the debug window both layers are emptied, not merely hidden, so showing them by
  // mistake brings up nothing from the picture.
  stage.messageWindow[Stage::kDebugPanel].Reset();
  stage.texts[Stage::kDebugText].Clear();
}

}  // namespace

void BuildStage(Stage& stage, VRN::CScenario& owner, VRN::CView& view, bool debugWindow) {
  for (VRN::CWMAudioPlayer& channel : stage.channels) owner.AddChild(&channel);
  AddViewport(stage, view);
  stage.readerKeys.Attach(view, owner.FindFrameHandler());
  AddPlanes(stage, owner);
  // The picture's data is reached through this map, so it has to outlive the loading in
  // AddMessageWindow.
  VRN::CFileMap file;
  std::uint64_t size = 0;
  const void* psd = VRN::OpenResource(file, "TEXT", "SYSTEM", ".PSD", &size);
  AddMessageWindow(stage, owner, psd, static_cast<std::size_t>(size));
  ShowDebugLayers(stage, debugWindow);
}
