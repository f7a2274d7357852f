// Game pads as the keyboard the game already reads: A is Enter, B and Start are
// Escape, the D-pad and the left stick are the arrow keys (repeated while held,
// as a keyboard repeats), the right shoulder is Ctrl held and the left one Page
// Up. Both backends feed their pads' events through this one mapping.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"

namespace backend {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other,
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class PadEventKind { Added, Removed, ButtonDown, ButtonUp, Axis };

struct PadEvent {
  PadEventKind kind;
  int pad = 0;  // the pad's id while it is plugged in
  PadButton button = PadButton::Other;
  PadAxis axis = PadAxis::LeftX;
  int value = 0;  // an axis: -32768 (left, up) to 32767 (right, down)
};

// Milliseconds on any steady clock; the caller brings the time.
using PadMillis = std::uint64_t;

class GamePads {
 public:
  // A stick counts as pushed from this far out and as let go only below the
  // second mark, so a stick resting near the edge does not chatter.
  static constexpr int kStickPress = 16000;
  static constexpr int kStickRelease = 10000;
  // An arrow held repeats after the first delay, then at the steady rate.
  static constexpr PadMillis kFirstRepeat = 400;
  static constexpr PadMillis kRepeatEvery = 50;

  // The key events one pad event makes at `now`.
  std::vector<InputEvent> Feed(const PadEvent& event, PadMillis now);
  // The repeat due by `now`, if any: at most one, so a late call does not
  // bring a burst of them.
  std::vector<InputEvent> Tick(PadMillis now);
  // When Tick has a repeat to give; none while no arrow is held.
  std::optional<PadMillis> NextRepeat() const;
  // Lets go of everything every pad holds.
  std::vector<InputEvent> ReleaseAll();
  int PadCount() const { return static_cast<int>(pads_.size()); }

 private:
  // One control of one pad: a button, or one direction of a stick axis.
  using Source = std::pair<int, int>;
  struct Repeat {
    Source source;
    int key;
    PadMillis due;
  };

  void Press(Source source, int key, PadMillis now, std::vector<InputEvent>& out);
  void Release(Source source, std::vector<InputEvent>& out);
  void MoveStick(int pad, PadAxis axis, int value, PadMillis now, std::vector<InputEvent>& out);

  std::map<int, std::map<PadAxis, int>> pads_;  // each pad's stick directions: -1, 0, 1
  std::map<Source, int> held_;                  // what each pressed control holds
  std::map<int, int> holders_;                  // how many controls hold each key
  std::optional<Repeat> repeat_;
};

}  // namespace backend
