#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "platform/backend/sdl/sdl_audio.h"

namespace backend::sdl {
namespace {

constexpr Uint16 kCallbackFrames = 1024;

class SdlAudio final : public AudioOutput {
 public:
  bool Open(AudioSource* source) override {
    std::lock_guard guard(lock_);
    // SDL keeps per-thread data (its error text) that it frees only for threads
    // of its own; the caller's goes once the device is open.
    struct ThreadDataFreed {
      ~ThreadDataFreed() { SDL_TLSCleanup(); }
    } freed;
    if (device_) {
      SDL_LockAudioDevice(device_);
      source_ = source;
      SDL_UnlockAudioDevice(device_);
      return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "orvane: no sound: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = &SdlAudio::Pull;
    wanted.userdata = this;
    source_ = source;
    // SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) {
      std::fprintf(stderr, "orvane: no sound: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
  }

  // SDL stops calling back while paused and returns once no callback runs.
  void Pause(bool paused) override {
    std::lock_guard guard(lock_);
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  }

  void Close() override {
    std::lock_guard guard(lock_);
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // returns after the last callback
    device_ = 0;
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void Pull(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    const auto frames = static_cast<std::size_t>(length) / kAudioFrameBytes;
    if (audio->source_)
      audio->source_->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    else
      SDL_memset(stream, 0, static_cast<std::size_t>(length));
  }

  std::mutex lock_;
  SDL_AudioDeviceID device_ = 0;
  AudioSource* source_ = nullptr;  // changed only with the device locked
  bool paused_ = false;
};

}  // namespace

AudioOutput& AudioInstance() {
  static auto* instance = new SdlAudio;
  return *instance;
}

}  // namespace backend::sdl
