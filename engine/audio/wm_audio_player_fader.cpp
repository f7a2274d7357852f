// The fader: linear in amplitude from the player's volume to the target.
#include <algorithm>

#include "engine/audio/wm_audio_player.h"

namespace VRN {

// Returns the fade thread's exit code, which is STILL_ACTIVE (259) while it runs, or 0 without a
// handle. When nothing is playing, no fade starts and an earlier one is left alone.
DWORD CWMAudioPlayer::FadeTo(int target, DWORD milliseconds, BOOL wait) {
  if (!reader_.IsEmpty() && !buffer_.IsEmpty() && IsPlaying()) {
    // Body reads target_ and duration_ on its own thread without a lock, so the old fade ends
    // before they change.
    fader_.Stop();
    fader_.target_ = std::clamp(target, -10000, 0);
    fader_.duration_ = milliseconds;
    fader_.Start(0, !wait, false);
  }
  DWORD exitCode = 0;
  if (fader_.GetHandle()) GetExitCodeThread(fader_.GetHandle(), &exitCode);
  return exitCode;
}

bool CWMAudioPlayer::WaitFade(DWORD milliseconds) {
  return !fader_.GetHandle() || WaitForSingleObject(fader_.GetHandle(), milliseconds) == WAIT_OBJECT_0;
}

CWMAudioPlayer::CFader::~CFader() { Stop(); }

int CWMAudioPlayer::CFader::Body() {
  CWMAudioPlayer& player = *player_;
  const auto sounding = [&] { return !player.reader_.IsEmpty() && !player.buffer_.IsEmpty() && player.IsPlaying(); };
  // A zero duration must leave here, since the loop divides by it.
  if (!sounding() || duration_ == 0) return 0;
  const std::int64_t start = std::clamp(player.GetLinearVolume(), -10000, 0);
  const std::int64_t delta = target_ - start;
  const DWORD t0 = GetTickCount();
  for (;;) {
    const DWORD stepStart = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps past zero.
    const auto sinceStart = static_cast<LONG>(stepStart - t0);
    const DWORD elapsed = std::min(sinceStart < 0 ? 0 : static_cast<DWORD>(sinceStart), duration_);
    // Volume follows the clock, not a step count, so a late step does not lengthen the fade: from
    // -10000 to 0 over 1000 ms, 250 ms gives -7500. The product needs 64 bits, as 600000 ms times
    // 10000 overflows 32.
    const auto volume = static_cast<LONG>(start + std::int64_t{elapsed} * delta / duration_);
    if (volume == target_ || !sounding()) break;
    player.SetLinearVolume(volume);
    if (elapsed >= duration_) break;
    // Time spent setting the volume comes off the slice, and the last wait is cut to what remains
    // of the fade.
    const DWORD spent = GetTickCount() - stepStart;
    const DWORD budget = spent >= kWaitSlice ? 0 : kWaitSlice - spent;
    if (Wait(std::min(duration_ - elapsed, budget))) break;
  }
  return 0;
}

// The loop stops short of its target: the target is set here, while the sound plays.
void CWMAudioPlayer::CFader::Finish() {
  CWMAudioPlayer& player = *player_;
  if (!player.reader_.IsEmpty() && !player.buffer_.IsEmpty() && player.IsPlaying()) player.SetLinearVolume(target_);
}

}  // namespace VRN
