/*
 * Turns injected input into InputEvents and hands them to the current sink on the caller's thread.
 * Pad events go through pads_ first, which answers with the key events to deliver. lock_ covers
 * the sink, the pointer and the surfaces, padLock_ the pad state, and neither is held here while
 * the sink runs.
 */
#include "platform/backend/headless/headless.h"
#include "platform/backend/screenshot.h"

namespace backend::headless {

void HeadlessBackend::SetEventSink(EventSink* sink) {
  std::lock_guard guard(lock_);
  sink_ = sink;
}

void HeadlessBackend::Deliver(const InputEvent& event) {
  // The sink is called after the lock is released, so it may call back into the backend. Without a
  // sink the event is dropped.
  EventSink* sink = nullptr;
  {
    std::lock_guard guard(lock_);
    sink = sink_;
  }
  if (sink) sink->Deliver(event);
}

void HeadlessBackend::InjectKey(int virtualKey, bool down) {
  if (IsScreenshotKey(virtualKey)) {
    // Only the press saves a picture; the release is swallowed too, so the sink sees neither.
    if (!down) return;
    std::unique_lock guard(lock_);
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
      if (it->second.state == SurfaceState::Shown && !it->second.pixels.empty()) {
        // Copied under the lock, because the surface may change once it is released.
        const SurfaceRecord frame = it->second;
        guard.unlock();
        SaveScreenshot(frame.pixels.data(), frame.width, frame.height);
        return;
      }
    guard.unlock();
    SaveScreenshot(nullptr, 0, 0);
    return;
  }
  Deliver(InputEvent{.kind = EventKind::Key, .virtualKey = virtualKey, .down = down});
}

void HeadlessBackend::InjectPad(const PadEvent& event, PadMillis now) {
  std::vector<InputEvent> keys;
  {
    std::lock_guard guard(padLock_);
    keys = pads_.Feed(event, now);
  }
  for (const InputEvent& key : keys) Deliver(key);
}

void HeadlessBackend::AdvancePadClock(PadMillis now) {
  std::vector<InputEvent> keys;
  {
    std::lock_guard guard(padLock_);
    keys = pads_.Tick(now);
  }
  for (const InputEvent& key : keys) Deliver(key);
}

void HeadlessBackend::InjectPointer(POINT screen) {
  {
    std::lock_guard guard(lock_);
    pointer_ = screen;
  }
  Deliver(InputEvent{.kind = EventKind::PointerMove, .point = screen});
}

void HeadlessBackend::WarpPointer(POINT screen) { InjectPointer(screen); }

POINT HeadlessBackend::Pointer() {
  std::lock_guard guard(lock_);
  return pointer_;
}

void HeadlessBackend::InjectButton(Button button, bool down, POINT screen) {
  {
    std::lock_guard guard(lock_);
    // Stored before delivery, so a sink that asks Pointer() gets the position of this event.
    pointer_ = screen;
  }
  Deliver(InputEvent{.kind = EventKind::Button, .down = down, .button = button, .point = screen});
}

void HeadlessBackend::InjectWheel(int delta, POINT screen) {
  Deliver(InputEvent{.kind = EventKind::Wheel, .wheel = delta, .point = screen});
}

void HeadlessBackend::InjectFocus(SurfaceId surface, bool gained) {
  Deliver(InputEvent{.kind = gained ? EventKind::FocusGained : EventKind::FocusLost, .surface = surface});
}

void HeadlessBackend::InjectClose(SurfaceId surface) {
  Deliver(InputEvent{.kind = EventKind::CloseRequested, .surface = surface});
}

void HeadlessBackend::InjectSessionEnd() { Deliver(InputEvent{.kind = EventKind::SessionEnd}); }

}  // namespace backend::headless
