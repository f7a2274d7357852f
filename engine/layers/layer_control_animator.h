// A layer that changes its own appearance over time: a fade in, a fade out, or
// an interlaced reveal by rows or by columns. It is also a scenario whose body
// is the animation: while a kind is set, an invalidation that asks to mark and
// to flush runs the animation over its rectangle on the window thread instead
// of refreshing at once, and returns when the animation has ended.
#pragma once

#include <windows.h>

#include "engine/layers/layer_control.h"
#include "engine/threads/scenario.h"

namespace VRN {

class CLayerControlAnimator : public CScenario, public CLayerControl {
 public:
  enum AnimationKind : int {
    kNoAnimation = 0,
    kFadeIn = 1,
    kFadeOut = 2,
    kRevealRows = 3,
    kRevealColumns = 4,
  };

  CLayerControlAnimator() = default;

  // The handle of the layer's window (the scenario's thread handle is CThread::GetHandle).
  using CLayerControl::GetHandle;

  // Each shows its frames through the base refresh of the layer, so that no
  // frame starts the animation again, and answers 0.
  virtual int FadeOut(const RECT& rect);
  virtual int FadeIn(const RECT& rect);
  virtual int RevealRows(const RECT& rect);
  virtual int RevealColumns(const RECT& rect);

  // Runs the animation of animationKind over animationRect.
  int Body() override;
  int Invalidate(const RECT* rect, int mark, int flush) override;

  // Set by the owner before it changes or shows the layer; kept by the animation.
  int animationKind = kNoAnimation;
  // The area of the next animation, in the layer's own coordinates.
  RECT animationRect{};

 protected:
  // Ends a run in progress and forgets the kind and the rectangle.
  void StopAnimation();

 private:
  // Fades from opacity `from` towards `to` in steps of `step` (twice that while a skip is requested).
  int Fade(const RECT& rect, int from, int to, int step);
  // Reveals the rectangle two stripes a step: even ones from the start down, odd ones from the end up.
  int Reveal(const RECT& rect, bool rows);
  // Waits until `target` ms after `start`; an abort ends the animation.
  void WaitUntil(DWORD start, LONG target);
};

}  // namespace VRN
