#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/first_frame_exit.h"
#include "platform/backend/screenshot.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/sdl_box.h"
#include "platform/backend/sdl/sdl_desktop.h"
#include "platform/backend/sdl/sdl_display_modes.h"
#include "platform/backend/sdl/sdl_pads.h"
#include "platform/backend/sdl/sdl_session.h"
#include "platform/backend/sdl/window_scale.h"
#include "platform/backend/window_memory.h"

namespace backend::sdl {
namespace {

// The client area keeps its size in the program; the desktop window is its own
// size: the scale times the bounds at first, then what the desktop or the reader
// makes it.
struct Surface {
  RECT bounds{};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  SIZE placedSize{};  // the bounds' size the window was last sized for
  int scale = 1;
  SIZE windowed{};  // the desktop window's last size out of full screen
  bool fullScreen = false;
  std::optional<SIZE> kept;  // the size the reader left the first window at, whatever its client
};

SIZE SizeOf(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }

// ORVANE_WINDOW_FILTER=nearest shows every size with the nearest pixel.
bool NearestAlways() {
  const char* filter = std::getenv("ORVANE_WINDOW_FILTER");
  return filter && std::string(filter) == "nearest";
}

// Drivers that show nothing: a desktop program on one would run unseen.
bool IsInvisible(const char* driver) {
  const std::string name = driver ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

// Every GPU driver opens a device here; without one any OpenGL is a software
// rasteriser, whose loading costs tens of ms and MB before the first frame.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidiactl", error);
}

// The window shows one streaming texture of the composed picture, scaled in
// full screen: a GPU renderer where there is a GPU, else SDL's own software one,
// unless the user chose a driver (SDL_RENDER_DRIVER).
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (chosen || HasGraphicsDevice())
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) return renderer;
  // The software renderer draws into the window's surface, which SDL would
  // otherwise back with an OpenGL texture; X's shared memory shows it instead.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

class SdlBackend final : public Backend {
 public:
  // The session's end arrives as the desktop's quit does, and SDL's own signal
  // handlers (which only queue a quit event) stay out of the way.
  SdlBackend() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // a close is the frame's to handle
    SetDesktopIdentity();
    WatchSessionSignals([this] { Deliver({.kind = EventKind::SessionEnd}); });
  }

  int ShowMessageBox(const MessageBoxRequest& request) override { return ShowDesktopMessageBox(request); }

  SurfaceId CreateSurface(const RECT& bounds, const std::string& title) override {
    if (!EnsureVideo()) return 0;
    SurfaceId id;
    {
      std::lock_guard guard(lock_);
      id = nextSurface_++;
    }
    const std::string utf8 = Utf8FromCp932(title);
    OnEventThread([this, id, bounds, utf8] { MakeWindow(id, bounds, utf8); });
    return id;
  }

  void DestroySurface(SurfaceId id) override {
    OnEventThread([this, id] {
      auto it = surfaces_.find(id);
      if (it == surfaces_.end()) return;
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.renderer) SDL_DestroyRenderer(it->second.renderer);
      if (id == firstWindow_) RememberWindowSize(it->second.windowed);
      SDL_DestroyWindow(it->second.window);
      surfaces_.erase(it);
      frames_.Forget(id);
    });
  }

  void SetSurfaceBounds(SurfaceId id, const RECT& bounds) override {
    OnEventThread([this, id, bounds] {
      if (Surface* s = Find(id)) {
        s->bounds = bounds;
        Place(*s);
      }
    });
  }

  void SetSurfaceTitle(SurfaceId id, const std::string& title) override {
    const std::string utf8 = Utf8FromCp932(title);
    OnEventThread([this, id, utf8] {
      if (Surface* s = Find(id)) SDL_SetWindowTitle(s->window, utf8.c_str());
    });
  }

  void SetSurfaceState(SurfaceId id, SurfaceState state) override {
    OnEventThread([this, id, state] {
      Surface* s = Find(id);
      if (!s) return;
      switch (state) {
        case SurfaceState::Hidden: SDL_HideWindow(s->window); break;
        case SurfaceState::Shown:
          SDL_ShowWindow(s->window);
          if (SDL_GetWindowFlags(s->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(s->window);
          break;
        case SurfaceState::Minimized: SDL_MinimizeWindow(s->window); break;
      }
    });
  }

  void RaiseSurface(SurfaceId id) override {
    OnEventThread([this, id] {
      if (Surface* s = Find(id)) SDL_RaiseWindow(s->window);
    });
  }

  void Present(SurfaceId id, const std::uint32_t* pixels, int width, int height) override {
    if (width <= 0 || height <= 0) return;
    if (IsEventThread()) {  // shown straight from the caller's pixels
      Show(id, pixels, width, height);
      return;
    }
    auto frame = std::make_shared<std::vector<std::uint32_t>>(
        pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    OnEventThread([this, id, frame, width, height] { Show(id, frame->data(), width, height); });
  }

  void SetSurfaceIcon(SurfaceId id, const std::uint32_t* pixels, int width, int height) override {
    auto picture = std::make_shared<std::vector<std::uint32_t>>(
        pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    OnEventThread([this, id, picture, width, height] {
      Surface* s = Find(id);
      if (!s) return;
      SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture->data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
      if (!icon) return;
      SDL_SetWindowIcon(s->window, icon);
      SDL_FreeSurface(icon);
    });
  }

  void SetCursorShape(CursorShape shape) override {
    OnEventThread([shape] {
      if (shape == CursorShape::None) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
      }
      static std::map<CursorShape, SDL_Cursor*> cursors;
      SDL_Cursor*& cursor = cursors[shape];
      if (!cursor) cursor = SDL_CreateSystemCursor(SystemCursorOf(shape));
      if (cursor) SDL_SetCursor(cursor);
      SDL_ShowCursor(SDL_ENABLE);
    });
  }

  void WarpPointer(POINT screen) override {
    OnEventThread([this, screen] { WarpTo(screen); });
  }

  // A switched mode's screen is all the program's: no panel takes a part of it.
  RECT WorkArea() override {
    if (const std::optional<ScreenMode> screen = displays_.Switched())
      return RECT{0, 0, screen->mode.width, screen->mode.height};
    if (!EnsureVideo()) return RECT{0, 0, 640, 480};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return RECT{0, 0, 640, 480};
    return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  }

  SIZE ScreenSize() override {
    if (const std::optional<ScreenMode> screen = displays_.Switched())
      return SIZE{screen->mode.width, screen->mode.height};
    if (!EnsureVideo()) return SIZE{640, 480};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return SIZE{640, 480};
    return SIZE{mode.w, mode.h};
  }

  void SetEventSink(EventSink* sink) override {
    std::lock_guard guard(lock_);
    sink_ = sink;
  }

  bool IsEventThread() const override {
    std::lock_guard guard(lock_);
    return videoReady_ && std::this_thread::get_id() == eventThread_;
  }

  void WaitEvents(DWORD milliseconds) override {
    SDL_Event event;
    const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
    if (SDL_WaitEventTimeout(&event, pads_.BoundWait(timeout))) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    pads_.Tick([this](const InputEvent& key) { Deliver(key); });
    RunQueued();
  }

  // At most one wake-up waits in SDL's queue, however often other threads post.
  void Wake() override {
    {
      std::lock_guard guard(lock_);
      if (!videoReady_) return;
    }
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (SDL_PushEvent(&event) <= 0) wakePending_ = false;
  }

  // The event thread, or no display yet (the caller then brings it up and pumps it).
  bool DisplayAnswers(DWORD milliseconds) override {
    {
      std::lock_guard guard(lock_);
      if (!videoReady_ || std::this_thread::get_id() == eventThread_) return true;
    }
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> done = answered->get_future();
    OnEventThread([answered] { answered->set_value(); });
    return done.wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready;
  }

  AudioOutput& Audio() override { return AudioInstance(); }
  DisplayModes& Displays() override { return displays_; }

 private:
  static SDL_SystemCursor SystemCursorOf(CursorShape shape) {
    switch (shape) {
      case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
      case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
      case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
      case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
      default: return SDL_SYSTEM_CURSOR_ARROW;
    }
  }

  // The thread that first asks for the display brings SDL's video up and pumps it.
  // Without a display to show on the program ends; it never runs unseen.
  bool EnsureVideo() {
    std::lock_guard guard(lock_);
    if (videoTried_) return videoReady_;
    videoTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) EndForNoDisplay(SDL_GetError());
    pads_.Start();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (IsInvisible(driver.c_str())) {
      const std::string why = "SDL chose its \"" + driver +
                              "\" driver, which shows nothing; set DISPLAY or WAYLAND_DISPLAY "
                              "(ORVANE_BACKEND=headless runs without a display)";
      EndForNoDisplay(why.c_str());
    }
    if (driver == "x11") EndOnLostX11Connection();
    wakeEvent_ = SDL_RegisterEvents(1);
    SDL_StopTextInput();  // keys become characters in the window system, not in an input method
    eventThread_ = std::this_thread::get_id();
    videoReady_ = true;
    return true;
  }

  void OnEventThread(std::function<void()> action) {
    {
      std::lock_guard guard(lock_);
      if (!videoReady_) return;
      if (std::this_thread::get_id() != eventThread_) {
        queued_.push_back(std::move(action));
        action = nullptr;
      }
    }
    if (action)
      action();
    else
      Wake();
  }

  void RunQueued() {
    std::deque<std::function<void()>> actions;
    {
      std::lock_guard guard(lock_);
      actions.swap(queued_);
    }
    for (auto& action : actions) action();
  }

  Surface* Find(SurfaceId id) {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
  }

  SurfaceId IdOfWindow(Uint32 windowId) {
    for (auto& [id, surface] : surfaces_)
      if (SDL_GetWindowID(surface.window) == windowId) return id;
    return 0;
  }

  // The same scale for every window, from the stage's size: a box the program
  // draws keeps the proportion of the window it belongs to.
  int Scale() {
    return FirstScale(ScaleOf(std::getenv("ORVANE_WINDOW_SCALE")), SizeOf(WorkArea()), SIZE{640, 480});
  }

  // The program's first window takes the size the reader left it at last time,
  // unless a scale is asked for.
  void MakeWindow(SurfaceId id, const RECT& bounds, const std::string& title) {
    const SIZE size = SizeOf(bounds);
    const int scale = Scale();
    SIZE desktop{size.cx * scale, size.cy * scale};
    std::optional<SIZE> kept;
    if (!firstWindow_) {
      firstWindow_ = id;
      if (!ScaleOf(std::getenv("ORVANE_WINDOW_SCALE"))) kept = RememberedWindowSize(SizeOf(WorkArea()), {640, 480});
      desktop = kept.value_or(desktop);
    }
    const POINT at = DesktopPosition(bounds, desktop);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), at.x, at.y, desktop.cx, desktop.cy,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return;
    SDL_SetWindowMinimumSize(window, std::max<int>(1, size.cx / 2), std::max<int>(1, size.cy / 2));
    surfaces_[id] = Surface{bounds, window, MakeRenderer(window)};
    surfaces_[id].placedSize = size;
    surfaces_[id].scale = scale;
    surfaces_[id].windowed = desktop;
    surfaces_[id].kept = kept;
  }

  // A window larger than its bounds is centred on them, kept within the usable area
  // so its title bar stays in reach; one of their size lies exactly on them.
  POINT DesktopPosition(const RECT& bounds, SIZE desktop) {
    const SIZE size = SizeOf(bounds);
    if (desktop.cx == size.cx && desktop.cy == size.cy) return POINT{bounds.left, bounds.top};
    POINT at{bounds.left + (size.cx - desktop.cx) / 2, bounds.top + (size.cy - desktop.cy) / 2};
    const RECT area = WorkArea();
    at.x = std::max<LONG>(area.left, std::min<LONG>(at.x, area.right - desktop.cx));
    at.y = std::max<LONG>(area.top, std::min<LONG>(at.y, area.bottom - desktop.cy));
    return at;
  }

  static bool Covers(const RECT& bounds, const DisplayMode& mode) {
    return bounds.left <= 0 && bounds.top <= 0 && bounds.right >= mode.width && bounds.bottom >= mode.height;
  }

  // While a mode of its own is in force, the window that covers its screen is shown
  // full screen, the picture scaled to fit (see Show); every other window and every
  // window under the desktop's mode is placed as its bounds say.
  void Place(Surface& s) {
    const std::optional<ScreenMode> screen = displays_.Switched();
    const bool covers = screen && Covers(s.bounds, screen->mode);
    s.fullScreen = covers;
    Uint32 fullScreen = 0;
    if (covers) fullScreen = screen->realSwitch ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_DisplayMode real{};
    if (covers && screen->realSwitch && FindRealMode(screen->mode.width, screen->mode.height, real))
      SDL_SetWindowDisplayMode(s.window, &real);
    if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != fullScreen)
      SDL_SetWindowFullscreen(s.window, fullScreen);
    if (covers) return;
    // A new client size sizes the window anew; otherwise it keeps the size the
    // desktop or the reader gave it.
    const SIZE size = SizeOf(s.bounds);
    if (size.cx != s.placedSize.cx || size.cy != s.placedSize.cy) {
      s.windowed = s.kept.value_or(SIZE{size.cx * s.scale, size.cy * s.scale});
      SDL_SetWindowSize(s.window, s.windowed.cx, s.windowed.cy);
      s.placedSize = size;
    }
    SIZE desktop{};
    SDL_GetWindowSize(s.window, reinterpret_cast<int*>(&desktop.cx), reinterpret_cast<int*>(&desktop.cy));
    const POINT at = DesktopPosition(s.bounds, desktop);
    SDL_SetWindowPosition(s.window, at.x, at.y);
  }

  void PlaceAll() {
    for (auto& [id, surface] : surfaces_) Place(surface);
  }

  // The framebuffer keeps its aspect ratio inside a larger window.
  void Show(SurfaceId id, const std::uint32_t* pixels, int width, int height) {
    Surface* s = Find(id);
    if (!s || !s->renderer) return;
    if (!s->texture || s->textureWidth != width || s->textureHeight != height) {
      if (s->texture) SDL_DestroyTexture(s->texture);
      s->texture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
      s->textureWidth = width;
      s->textureHeight = height;
    }
    if (!s->texture) return;
    SDL_UpdateTexture(s->texture, nullptr, pixels, width * 4);
    frames_.Keep(id, pixels, width, height);
    Render(*s);
    AfterPresent(pixels, width, height);
  }

  // The picture with its aspect kept, centred on black: a whole multiple of its
  // size with the nearest pixel, any other size filtered.
  static void Render(Surface& s) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    if (s.texture) {
      SIZE drawable{};
      SDL_GetRendererOutputSize(s.renderer, reinterpret_cast<int*>(&drawable.cx), reinterpret_cast<int*>(&drawable.cy));
      const SIZE picture{s.textureWidth, s.textureHeight};
      const PictureRect fitted = FitPicture(drawable, picture);
      const bool nearest = IsWholeScale(fitted, picture) || NearestAlways();
      SDL_SetTextureScaleMode(s.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      const SDL_Rect target{fitted.x, fitted.y, fitted.width, fitted.height};
      SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
    }
    SDL_RenderPresent(s.renderer);
  }

  // The picture's size: the last frame's, else the client area's.
  static SIZE PictureSize(const Surface& s) {
    if (s.texture) return SIZE{s.textureWidth, s.textureHeight};
    return SizeOf(s.bounds);
  }

  struct WindowGeometry {
    SIZE window, drawable, picture;
    PictureRect fitted;
  };

  static WindowGeometry GeometryOf(const Surface& s) {
    WindowGeometry g{};
    SDL_GetWindowSize(s.window, reinterpret_cast<int*>(&g.window.cx), reinterpret_cast<int*>(&g.window.cy));
    g.drawable = g.window;
    if (s.renderer)
      SDL_GetRendererOutputSize(s.renderer, reinterpret_cast<int*>(&g.drawable.cx),
                                reinterpret_cast<int*>(&g.drawable.cy));
    g.picture = PictureSize(s);
    g.fitted = FitPicture(g.drawable, g.picture);
    return g;
  }

  // A pointer position in an SDL window as a position in its surface's client area.
  POINT ClientPointOf(SurfaceId id, int x, int y) {
    const Surface* s = Find(id);
    if (!s) return POINT{x, y};
    const WindowGeometry g = GeometryOf(*s);
    return PicturePointOf(POINT{x, y}, g.window, g.drawable, g.fitted, g.picture);
  }

  // A screen position inside a surface's bounds warps to where that client pixel
  // shows in its window; any other, to the desktop's position.
  void WarpTo(POINT screen) {
    for (auto& [id, s] : surfaces_) {
      if (screen.x < s.bounds.left || screen.x >= s.bounds.right || screen.y < s.bounds.top ||
          screen.y >= s.bounds.bottom || !(SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN))
        continue;
      const WindowGeometry g = GeometryOf(s);
      const POINT client{screen.x - s.bounds.left, screen.y - s.bounds.top};
      const POINT at = WindowPointOf(client, g.window, g.drawable, g.fitted, g.picture);
      SDL_WarpMouseInWindow(s.window, at.x, at.y);
      return;
    }
    SDL_WarpMouseGlobal(screen.x, screen.y);
  }

  void Deliver(const InputEvent& event) {
    EventSink* sink;
    {
      std::lock_guard guard(lock_);
      sink = sink_;
    }
    if (sink) sink->Deliver(event);
  }

  void HandleWindowEvent(const SDL_WindowEvent& window) {
    const SurfaceId id = IdOfWindow(window.windowID);
    if (!id) return;
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: Deliver({.kind = EventKind::FocusGained, .surface = id}); break;
      case SDL_WINDOWEVENT_FOCUS_LOST: Deliver({.kind = EventKind::FocusLost, .surface = id}); break;
      case SDL_WINDOWEVENT_CLOSE: Deliver({.kind = EventKind::CloseRequested, .surface = id}); break;
      case SDL_WINDOWEVENT_MINIMIZED: Deliver({.kind = EventKind::Minimized, .surface = id}); break;
      case SDL_WINDOWEVENT_RESTORED: Deliver({.kind = EventKind::Restored, .surface = id}); break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A size in full screen is the screen's, not the window's.
        if (Surface* s = Find(id); s && !s->fullScreen) s->windowed = SIZE{window.data1, window.data2};
        [[fallthrough]];
      case SDL_WINDOWEVENT_EXPOSED:
        if (Surface* s = Find(id); s && s->renderer) Render(*s);
        break;
    }
  }

  static Button ButtonOf(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_RIGHT: return Button::Right;
      case SDL_BUTTON_MIDDLE: return Button::Middle;
      default: return Button::Left;
    }
  }

  void Handle(const SDL_Event& event) {
    if (event.type == wakeEvent_) wakePending_ = false;
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const int key = VirtualKeyOf(event.key.keysym.sym); IsScreenshotKey(key)) {
          if (event.type == SDL_KEYDOWN && !event.key.repeat) frames_.Save(IdOfWindow(event.key.windowID));
        } else if (key) {
          Deliver({.kind = EventKind::Key, .virtualKey = key, .down = event.type == SDL_KEYDOWN,
                   .repeat = event.key.repeat != 0});
        }
        break;
      case SDL_MOUSEMOTION: {
        const SurfaceId id = IdOfWindow(event.motion.windowID);
        Deliver({.kind = EventKind::PointerMove, .surface = id,
                 .point = ClientPointOf(id, event.motion.x, event.motion.y)});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT ||
            event.button.button == SDL_BUTTON_MIDDLE)
        {
          const SurfaceId id = IdOfWindow(event.button.windowID);
          Deliver({.kind = EventKind::Button, .surface = id, .down = event.type == SDL_MOUSEBUTTONDOWN,
                   .button = ButtonOf(event.button.button), .point = ClientPointOf(id, event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const SurfaceId id = IdOfWindow(event.wheel.windowID);
        Deliver({.kind = EventKind::Wheel, .surface = id, .wheel = event.wheel.y * WHEEL_DELTA,
                 .point = ClientPointOf(id, x, y)});
        break;
      }
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        pads_.Handle(event, [this](const InputEvent& key) { Deliver(key); });
        break;
      case SDL_QUIT: Deliver({.kind = EventKind::SessionEnd}); break;
      default: pads_.Handle(event, [this](const InputEvent& key) { Deliver(key); }); break;
    }
  }

  mutable std::mutex lock_;
  bool videoTried_ = false;
  bool videoReady_ = false;
  std::thread::id eventThread_;
  Uint32 wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  std::deque<std::function<void()>> queued_;
  std::map<SurfaceId, Surface> surfaces_;  // event thread only
  SurfaceId nextSurface_ = 1;
  SurfaceId firstWindow_ = 0;  // event thread only: the window whose size is remembered
  EventSink* sink_ = nullptr;
  SdlPads pads_;     // event thread only
  SdlFrames frames_;  // event thread only
  SdlDisplayModes displays_{[this] { OnEventThread([this] { PlaceAll(); }); }};
};

}  // namespace

Backend& Instance() {
  static auto* instance = new SdlBackend;
  return *instance;
}

}  // namespace backend::sdl
