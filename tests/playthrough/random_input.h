// A player who presses anything: clicks anywhere or where the screens keep
// their controls, the right button, keys of every role, and the skip keys held
// and let go. Repeatable: the same seed gives the same inputs.
#pragma once

#include <windows.h>

#include <random>

namespace playthrough {

class RandomInput {
 public:
  explicit RandomInput(unsigned seed) : random_(seed) {}
  // One input, at a point of the stage when it is the pointer's.
  void Press();
  // A pause before the next input, in ms.
  int Pause();
  // Lets go of the skip keys if they are held.
  void Release();

 private:
  int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
  POINT Target();
  void ToggleSkip();
  void SaveOrLoad();
  void Moment();

  std::mt19937 random_;
  bool skipHeld_ = false;
};

}  // namespace playthrough
