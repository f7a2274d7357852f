/*
 * Turns pad events into key events by counting holders: held_ maps each pressed control to its
 * key, holders_ counts the controls on a key, and the key goes up when the last one lets go. Feed
 * sends buttons straight to Press and Release, and stick values through MoveStick, which makes
 * presses of them. A single repeat_ serves all pads: Press arms it and Tick emits it. No lock is
 * taken here, so callers must keep their calls from overlapping.
 */
#include "platform/backend/game_pad.h"

namespace backend {
namespace {

int KeyOf(PadButton button) {
  switch (button) {
    case PadButton::A:
      return VK_RETURN;
    case PadButton::B:
    case PadButton::Start:
      return VK_ESCAPE;
    case PadButton::DpadUp:
      return VK_UP;
    case PadButton::DpadDown:
      return VK_DOWN;
    case PadButton::DpadLeft:
      return VK_LEFT;
    case PadButton::DpadRight:
      return VK_RIGHT;
    case PadButton::RightShoulder:
      return VK_CONTROL;
    case PadButton::LeftShoulder:
      return VK_PRIOR;
    default:
      return 0;
  }
}

bool Repeats(int key) { return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT; }

// Stick directions are sources of their own, numbered after the buttons.
int StickSource(PadAxis axis, int direction) { return 100 + 2 * static_cast<int>(axis) + (direction > 0 ? 1 : 0); }

int StickKey(PadAxis axis, int direction) {
  if (axis == PadAxis::LeftX) return direction < 0 ? VK_LEFT : VK_RIGHT;
  if (axis == PadAxis::LeftY) return direction < 0 ? VK_UP : VK_DOWN;
  return 0;
}

InputEvent KeyEvent(int key, bool down, bool repeat = false) {
  return InputEvent{.kind = EventKind::Key, .virtualKey = key, .down = down, .repeat = repeat};
}

}  // namespace

std::vector<InputEvent> GamePads::Feed(const PadEvent& event, PadMillis now) {
  std::vector<InputEvent> out;
  switch (event.kind) {
    case PadEventKind::Added:
      pads_[event.pad];
      break;
    case PadEventKind::Removed: {
      // A pad pulled out lets go of whatever it held: Ctrl must not stay down.
      std::vector<Source> sources;
      // Collected first, because Release erases from held_ and would invalidate this loop's
      // iterator.
      for (const auto& [source, key] : held_)
        if (source.first == event.pad) sources.push_back(source);
      for (const Source& source : sources) Release(source, out);
      pads_.erase(event.pad);
      break;
    }
    case PadEventKind::ButtonDown:
      pads_[event.pad];
      // A button without a key gives 0 and is not held, so its release later finds no source and
      // sends nothing.
      if (const int key = KeyOf(event.button)) Press({event.pad, static_cast<int>(event.button)}, key, now, out);
      break;
    case PadEventKind::ButtonUp:
      Release({event.pad, static_cast<int>(event.button)}, out);
      break;
    case PadEventKind::Axis:
      MoveStick(event.pad, event.axis, event.value, now, out);
      break;
  }
  return out;
}

void GamePads::MoveStick(int pad, PadAxis axis, int value, PadMillis now, std::vector<InputEvent>& out) {
  if (axis != PadAxis::LeftX && axis != PadAxis::LeftY) return;
  int& direction = pads_[pad][axis];
  const int sign = value < 0 ? -1 : 1;
  const int magnitude = value < 0 ? -value : value;
  int next = 0;
  // From rest, 12000 leaves the stick centred; after 17000, 12000 keeps the direction and 9000
  // drops it. A jump from 17000 to -12000 also centres it, since the sign no longer matches.
  if (magnitude >= kStickPress)
    next = sign;
  else if (direction == sign && magnitude >= kStickRelease)
    next = direction;
  if (next == direction) return;
  // The old direction goes first, so a swing from left to right sends Left up before Right down.
  if (direction != 0) Release({pad, StickSource(axis, direction)}, out);
  direction = next;
  if (next != 0) Press({pad, StickSource(axis, next)}, StickKey(axis, next), now, out);
}

void GamePads::Press(Source source, int key, PadMillis now, std::vector<InputEvent>& out) {
  // A repeated press of a held control stops here; otherwise holders_ would count it twice and one
  // release would leave the key down.
  if (!held_.emplace(source, key).second) return;
  // Another control holding the same key: the key is down already, and like a
  // keyboard's newest key it starts repeating anew.
  if (holders_[key]++ == 0 || Repeats(key)) out.push_back(KeyEvent(key, true, holders_[key] > 1));
  // The newest arrow takes over the repeat; an arrow held from before stays down without
  // repeating.
  if (Repeats(key)) repeat_ = Repeat{source, key, now + kFirstRepeat};
}

void GamePads::Release(Source source, std::vector<InputEvent>& out) {
  const auto it = held_.find(source);
  if (it == held_.end()) return;
  const int key = it->second;
  held_.erase(it);
  // Letting go of an older arrow leaves the newest one repeating.
  if (repeat_ && repeat_->source == source) repeat_.reset();
  if (--holders_[key] == 0) {
    holders_.erase(key);
    out.push_back(KeyEvent(key, false));
  }
}

std::vector<InputEvent> GamePads::Tick(PadMillis now) {
  std::vector<InputEvent> out;
  if (!repeat_ || repeat_->due > now) return out;
  out.push_back(KeyEvent(repeat_->key, true, true));
  repeat_->due += kRepeatEvery;
  // A repeat due at 400 and given at 420 sets the next to 450, keeping the rhythm; given at 600,
  // it sets 650 and drops those missed.
  if (repeat_->due <= now) repeat_->due = now + kRepeatEvery;
  return out;
}

std::optional<PadMillis> GamePads::NextRepeat() const {
  if (!repeat_) return std::nullopt;
  return repeat_->due;
}

std::vector<InputEvent> GamePads::ReleaseAll() {
  std::vector<InputEvent> out;
  while (!held_.empty()) Release(held_.begin()->first, out);
  // The pads stay registered with their sticks counted as centred, so a stick still pushed past
  // the press mark presses again at its next axis event.
  for (auto& [pad, sticks] : pads_) sticks.clear();
  return out;
}

}  // namespace backend
