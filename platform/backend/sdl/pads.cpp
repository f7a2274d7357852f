/*
 * Turns SDL controller events into key events and keeps the last frame of each surface for
 * screenshots. Handle translates an event for pads_ and delivers the keys that come back; Tick
 * does the same for the passing of time. BoundWait shortens the event loop's wait so that Tick can
 * run when the next repeat is due. All three read the same SDL clock, and their times are
 * comparable only because of that.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/backend/screenshot.h"
#include "platform/backend/sdl/sdl_pads.h"

namespace backend::sdl {
namespace {

// Buttons without a case of their own become Other, so they still reach pads_.
PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Other;
  }
}

PadAxis AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    // Covers the left stick's X axis, and any axis not named above.
    default:
      return PadAxis::LeftX;
  }
}

}  // namespace

// Without the subsystem (no joystick support here) the program runs without pads.
void SdlPads::Start() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

bool SdlPads::Handle(const SDL_Event& event, const Sink& deliver) {
  std::vector<InputEvent> keys;
  const PadMillis now = SDL_GetTicks64();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event which is a device index, good only for opening; the removal, button and axis
      // events carry the instance id, so open_ is keyed by that.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (!open_.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);  // the same pad announced twice keeps one reference
        break;
      }
      keys = pads_.Feed({.kind = PadEventKind::Added, .pad = id}, now);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // pads_ is told even when the pad is not in open_.
      keys = pads_.Feed({.kind = PadEventKind::Removed, .pad = event.cdevice.which}, now);
      if (auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      keys = pads_.Feed(
          {.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? PadEventKind::ButtonDown : PadEventKind::ButtonUp,
           .pad = event.cbutton.which,
           .button = ButtonOf(event.cbutton.button)},
          now);
      break;
    case SDL_CONTROLLERAXISMOTION:
      keys = pads_.Feed({.kind = PadEventKind::Axis,
                         .pad = event.caxis.which,
                         .axis = AxisOf(event.caxis.axis),
                         .value = event.caxis.value},
                        now);
      break;
    // Pads are heard only while a window of the program has the keyboard: what
    // they hold is let go with it, so no arrow repeats on unseen.
    case SDL_WINDOWEVENT:
      // Other window events are left to the caller. A true result means the event was dealt with
      // here, even if no key came of it.
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      keys = pads_.ReleaseAll();
      break;
    default:
      return false;
  }
  // Delivered last, when pads_ and open_ already reflect the event.
  for (const InputEvent& key : keys) deliver(key);
  return true;
}

void SdlPads::Tick(const Sink& deliver) {
  for (const InputEvent& key : pads_.Tick(SDL_GetTicks64())) deliver(key);
}

// A negative timeout means no limit. With a repeat due in 30 ms, a timeout of 100 or -1 becomes 30
// and one of 10 stays 10; with none due the timeout is unchanged.
int SdlPads::BoundWait(int timeout) const {
  const std::optional<PadMillis> due = pads_.NextRepeat();
  if (!due) return timeout;
  const PadMillis now = SDL_GetTicks64();
  // An overdue repeat gives 0. Testing that first keeps the unsigned subtraction from wrapping,
  // and the cap keeps the result within an int.
  const int untilDue = *due <= now ? 0 : static_cast<int>(std::min<PadMillis>(*due - now, 0x7FFFFFFF));
  return timeout < 0 ? untilDue : std::min(timeout, untilDue);
}

// Copies the frame over the surface's earlier one, so the caller may reuse its buffer. The rows
// must follow each other without padding.
void SdlFrames::Keep(SurfaceId id, const std::uint32_t* pixels, int width, int height) {
  Frame& frame = frames_[id];
  frame.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  frame.width = width;
  frame.height = height;
}

// After this, Save for the surface reports that nothing is shown; an unknown id does nothing.
void SdlFrames::Forget(SurfaceId id) { frames_.erase(id); }

void SdlFrames::Save(SurfaceId id) {
  const auto it = frames_.find(id);
  if (it == frames_.end()) {
    SaveScreenshot(nullptr, 0, 0);  // says that nothing is shown yet
    return;
  }
  SaveScreenshot(it->second.pixels.data(), it->second.width, it->second.height);
}

}  // namespace backend::sdl
