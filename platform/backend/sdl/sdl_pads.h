// The desktop's game pads through SDL's game controller API, plugged in and out
// while the program runs, and the screenshot key's frames: the last picture each
// window was given, kept at the program's size. Event thread only.
#pragma once

// Named from SDL2/ so that tests reach them without SDL's include folder.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/game_pad.h"

namespace backend::sdl {

class SdlPads {
 public:
  using Sink = std::function<void(const InputEvent&)>;

  // Opens the controller subsystem; pads present already arrive as plugged in.
  void Start();
  // Whether `event` is a pad's, or the keyboard's loss, which lets go of what
  // pads hold; the key events go to `deliver`.
  bool Handle(const SDL_Event& event, const Sink& deliver);
  // The key repeat due now.
  void Tick(const Sink& deliver);
  // An event wait of `timeout` ms (-1: none) shortened to the next repeat.
  int BoundWait(int timeout) const;

 private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  GamePads pads_;
};

class SdlFrames {
 public:
  void Keep(SurfaceId id, const std::uint32_t* pixels, int width, int height);
  void Forget(SurfaceId id);
  // Saves the frame `id` shows (a press of the screenshot key in its window).
  void Save(SurfaceId id);

 private:
  struct Frame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
  };
  std::map<SurfaceId, Frame> frames_;
};

}  // namespace backend::sdl
