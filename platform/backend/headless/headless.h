// The headless backend: deterministic, driven and read by tests. Surfaces are
// records with a readable framebuffer; input is injected and delivered on the
// injecting thread; message boxes answer from a script, or are refused so that
// the window system draws its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/game_pad.h"
#include "platform/backend/headless/audio.h"
#include "platform/backend/headless/display_modes.h"

namespace backend::headless {

struct SurfaceRecord {
  RECT bounds{};
  std::string title;
  SurfaceState state = SurfaceState::Hidden;
  int raises = 0;
  int width = 0;  // of the last presented frame
  int height = 0;
  std::vector<std::uint32_t> pixels;
  int presents = 0;
};

class HeadlessBackend final : public Backend {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override;

  SurfaceId CreateSurface(const RECT& bounds, const std::string& title) override;
  void DestroySurface(SurfaceId surface) override;
  void SetSurfaceBounds(SurfaceId surface, const RECT& bounds) override;
  void SetSurfaceTitle(SurfaceId surface, const std::string& title) override;
  void SetSurfaceState(SurfaceId surface, SurfaceState state) override;
  void RaiseSurface(SurfaceId surface) override;
  void Present(SurfaceId surface, const std::uint32_t* pixels, int width, int height) override;
  void SetSurfaceIcon(SurfaceId surface, const std::uint32_t* pixels, int width, int height) override;
  void SetCursorShape(CursorShape shape) override;
  void WarpPointer(POINT screen) override;
  RECT WorkArea() override;
  SIZE ScreenSize() override;
  void SetEventSink(EventSink* sink) override;
  bool IsEventThread() const override { return false; }
  void WaitEvents(DWORD) override {}
  void Wake() override {}
  bool DisplayAnswers(DWORD) override { return true; }
  HeadlessAudio& Audio() override { return audio_; }
  HeadlessDisplayModes& Displays() override { return displays_; }

  // Answers for the next boxes, in order. With none left, a box answers the
  // choice that ends it without acting: Ignore, Cancel, No or OK.
  void ScriptMessageBoxAnswers(std::vector<int> answers);
  // Every box shown since the last call, oldest first; clears the record.
  std::vector<MessageBoxRequest> TakeShownMessageBoxes();
  // Whether this backend shows boxes; when not, each answers 0 (not shown), as
  // a desktop without a box of its own does.
  void ShowMessageBoxes(bool shown);

  // Input, delivered to the window system on the calling thread. The
  // screenshot key saves the newest shown surface's frame instead.
  void InjectKey(int virtualKey, bool down);
  // A game pad's event through the desktop's mapping, at `now` on the pads' clock
  // (milliseconds); AdvancePadClock delivers the key repeat due by then.
  void InjectPad(const PadEvent& event, PadMillis now);
  void AdvancePadClock(PadMillis now);
  void InjectPointer(POINT screen);
  void InjectButton(Button button, bool down, POINT screen);
  void InjectWheel(int delta, POINT screen);
  void InjectFocus(SurfaceId surface, bool gained);
  void InjectClose(SurfaceId surface);
  void InjectSessionEnd();

  // What the display shows.
  std::optional<SurfaceRecord> Surface(SurfaceId surface);
  CursorShape Cursor();
  POINT Pointer();
  // The work area and screen for the next questions (tests of placement).
  void SetScreen(SIZE screen, RECT workArea);
  // Waits up to `milliseconds` for a surface whose record satisfies `ready`
  // (asked again at each change of any surface); 0 when none came.
  SurfaceId AwaitSurface(const std::function<bool(const SurfaceRecord&)>& ready, DWORD milliseconds);

 private:
  void Deliver(const InputEvent& event);

  std::mutex lock_;
  std::condition_variable surfacesChanged_;
  std::map<SurfaceId, SurfaceRecord> surfaces_;
  SurfaceId nextSurface_ = 1;
  CursorShape cursor_ = CursorShape::Arrow;
  POINT pointer_{};
  SIZE screen_{1024, 768};
  RECT workArea_{0, 0, 1024, 740};
  EventSink* sink_ = nullptr;
  std::mutex padLock_;
  GamePads pads_;
  HeadlessAudio audio_;
  // A mode change keeps the strip of the screen outside the work area.
  HeadlessDisplayModes displays_{[this](int width, int height) {
    const SIZE screen = ScreenSize();
    const RECT area = WorkArea();
    SetScreen(SIZE{width, height}, RECT{0, 0, width, height - (screen.cy - area.bottom)});
  }};
};

HeadlessBackend& Instance();

}  // namespace backend::headless
