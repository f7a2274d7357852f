/*
 * Plays a layer's fades and interlaced reveals inside the call that asks for the refresh.
 * Invalidate records the area, waits out an earlier run and starts the scenario, whose Body picks
 * the animation by animationKind. Fade and Reveal then draw frame by frame, with every wait
 * measured from the tick at which the animation began, so a slow frame shortens the next wait
 * instead of delaying all later ones.
 */
#include "engine/layers/layer_control_animator.h"

#include <algorithm>
#include <cstdlib>

namespace VRN {
namespace {

// The whole animation takes about this long, whatever its size.
constexpr LONG kFadeSpan = 500;
constexpr LONG kRevealSpan = 500;

RECT Stripe(const RECT& rect, bool rows, int offset) {
  if (rows) return RECT{rect.left, rect.top + offset, rect.right, rect.top + offset + 1};
  return RECT{rect.left + offset, rect.top, rect.left + offset + 1, rect.bottom};
}

}  // namespace

int CLayerControlAnimator::Invalidate(const RECT* rect, int mark, int flush) {
  // The animation runs on the window thread, while the caller waits.
  if (IsForeignThread())
    return static_cast<int>(CallOnOwnerThread(kInvalidate, &CLayerControlAnimator::Invalidate, rect, mark, flush));
  if (animationKind == kNoAnimation || !mark || !flush) return InvalidateLayer(rect, mark, flush);
  animationRect = rect ? *rect : RECT{0, 0, image.GetWidth(), image.GetHeight()};
  if (const HANDLE thread = CThread::GetHandle()) WaitForSingleObject(thread, INFINITE);
  Start(0, false, true);
  return 1;
}

int CLayerControlAnimator::Body() {
  switch (animationKind) {
    case kFadeIn:
      return FadeIn(animationRect);
    case kFadeOut:
      return FadeOut(animationRect);
    case kRevealRows:
      return RevealRows(animationRect);
    case kRevealColumns:
      return RevealColumns(animationRect);
    default:
      return 0;
  }
}

// Eight frames: 32, 64 and so on up to 224, then 255, where Fade clamps what would be 256.
int CLayerControlAnimator::FadeIn(const RECT& rect) { return Fade(rect, 32, 255, 32); }

int CLayerControlAnimator::FadeOut(const RECT& rect) { return Fade(rect, 224, 0, -32); }

int CLayerControlAnimator::RevealRows(const RECT& rect) { return Reveal(rect, true); }

int CLayerControlAnimator::RevealColumns(const RECT& rect) { return Reveal(rect, false); }

int CLayerControlAnimator::Fade(const RECT& rect, int from, int to, int step) {
  const DWORD start = GetTickCount();
  // Each opacity is due in proportion to its distance from where the fade starts.
  const int origin = 255 - to;
  for (int o = from;;) {
    if (IsSkipInput()) o = to;
    // Stored without a refresh, because SetOpacity refreshes through the virtual Invalidate, which
    // is what starts animations.
    SetOpacity(static_cast<BYTE>(o), 0, 0, 0);
    InvalidateLayer(&rect, 1, 1);
    if (o == to) return 0;
    // In a fade out the origin is 255, so the first frame, 224, lies 31 away and lasts until 31 *
    // 500 / 256 = 60 ms.
    WaitUntil(start, std::abs(o - origin) * kFadeSpan / 256);
    o += IsSkipRequested() ? 2 * step : step;
    // The clamp lets the end test match exactly even with doubled steps: 224 + 64 becomes 255.
    o = step > 0 ? std::min(o, to) : std::max(o, to);
  }
}

int CLayerControlAnimator::Reveal(const RECT& rect, bool rows) {
  const int length = rows ? rect.bottom - rect.top : rect.right - rect.left;
  if (length <= 0) return 0;
  CLayerControl* parent = GetParentLayer();
  const DWORD start = GetTickCount();
  int fromStart = 0;
  // With a length of 8 the pairs are 0 and 7, 2 and 5, 4 and 3, 6 and 1, so four steps cover the
  // rectangle.
  int fromEnd = length / 2 * 2 - 1;  // the last odd stripe
  for (int k = 0; !IsSkipInput(); ++k) {
    const RECT first = Stripe(rect, rows, fromStart);
    const RECT second = Stripe(rect, rows, fromEnd);
    InvalidateLayer(&first, 1, 0);
    InvalidateLayer(&second, 1, rows ? 0 : 1);
    if (parent) parent->Flush(1, 1);
    WaitUntil(start, kRevealSpan * k / length);
    fromStart += 2;
    if (fromStart >= length) return 0;
    fromEnd -= 2;
  }
  // Reached only when skip input breaks off the loop: the whole rectangle is then drawn at once.
  InvalidateLayer(&rect, 1, 1);
  return 0;
}

void CLayerControlAnimator::WaitUntil(DWORD start, LONG target) {
  const auto sinceStart = static_cast<LONG>(GetTickCount() - start);  // wraps with the tick count
  const LONG elapsed = std::max<LONG>(sinceStart, 0);
  if (Wait(static_cast<DWORD>(std::max<LONG>(target - elapsed, 0)))) Exit(this, 0);
}

void CLayerControlAnimator::StopAnimation() {
  // Body passes animationRect on by reference, so the run has to stop before the rectangle is
  // cleared.
  Stop();
  animationKind = kNoAnimation;
  animationRect = RECT{};
}

}  // namespace VRN
