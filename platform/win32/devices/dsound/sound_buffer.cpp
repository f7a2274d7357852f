/*
 * Holds a ring of samples that the program fills and the mixer drains. Lock hands out pointers
 * into the ring, while Play, Stop and SetVolume change the state that MixInto reads at the next
 * mix. The public methods take the mixer's lock themselves; WriteCursor and MixInto expect it to
 * be held already, since std::mutex cannot be taken twice by one thread. play_ is a byte offset
 * that stays on a frame boundary below the ring's size.
 */
#include "platform/win32/devices/dsound/sound_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/audio.h"
#include "platform/win32/devices/dsound/mixer.h"

namespace devices::dsound {
namespace {

// How far ahead of the play cursor the mixer may already have read.
constexpr DWORD kWriteLeadFrames = backend::kAudioRate / 100;

}  // namespace

SoundBuffer::SoundBuffer(const WAVEFORMATEX& format, DWORD bytes)
    : ComObject(IID_IDirectSoundBuffer), format_(format), memory_(bytes, 0) {
  // Comes after the fields are initialised, because the mixer's thread may call MixInto as soon as
  // Add releases the lock.
  Mixer::Instance().Add(this);
}

// Runs before memory_ is freed, so the mixer has dropped its pointer by then.
SoundBuffer::~SoundBuffer() { Mixer::Instance().Remove(this); }

bool SoundBuffer::Accepts(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
         format.wBitsPerSample == 16 && format.nSamplesPerSec == backend::kAudioRate &&
         format.nBlockAlign == format.nChannels * 2;
}

// At 44,100 Hz the lead is 441 frames, or 1764 bytes in stereo. It is capped one frame short of
// the ring, since a full lap would land on the play cursor: a 1000-byte stereo ring gets 996.
DWORD SoundBuffer::WriteCursor() const {
  if (!playing_) return play_;
  const DWORD lead =
      std::min<DWORD>(kWriteLeadFrames * format_.nBlockAlign, static_cast<DWORD>(memory_.size()) - format_.nBlockAlign);
  return (play_ + lead) % static_cast<DWORD>(memory_.size());
}

HRESULT SoundBuffer::GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) {
  std::lock_guard guard(Mixer::Instance().Lock());
  if (playCursor) *playCursor = play_;
  if (writeCursor) *writeCursor = WriteCursor();
  return DS_OK;
}

HRESULT SoundBuffer::GetVolume(LPLONG volume) {
  if (!volume) return DSERR_INVALIDPARAM;
  std::lock_guard guard(Mixer::Instance().Lock());
  *volume = volume_;
  return DS_OK;
}

HRESULT SoundBuffer::GetStatus(LPDWORD status) {
  if (!status) return DSERR_INVALIDPARAM;
  std::lock_guard guard(Mixer::Instance().Lock());
  *status = (playing_ ? DSBSTATUS_PLAYING : 0) | (playing_ && looping_ ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

// The range may wrap: then the second part starts at the beginning of the ring.
HRESULT SoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
                          DWORD flags) {
  const auto size = static_cast<DWORD>(memory_.size());
  if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
  if (flags & DSBLOCK_ENTIREBUFFER) {
    offset = 0;
    bytes = size;
  } else if (flags & DSBLOCK_FROMWRITECURSOR) {
    std::lock_guard guard(Mixer::Instance().Lock());
    offset = WriteCursor();
  }
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  // In a 1000-byte ring, 300 bytes from offset 900 give a first part of 100 and a second of 200.
  const DWORD first = std::min(bytes, size - offset);
  if (first < bytes && !part2) return DSERR_INVALIDPARAM;
  *part1 = memory_.data() + offset;
  *bytes1 = first;
  if (part2) *part2 = first < bytes ? memory_.data() : nullptr;
  if (bytes2) *bytes2 = bytes - first;
  return DS_OK;
}

HRESULT SoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  // Playback resumes at play_, where Stop left it; a buffer that played out had it reset to 0.
  std::lock_guard guard(Mixer::Instance().Lock());
  playing_ = true;
  looping_ = (flags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT SoundBuffer::SetFormat(LPCWAVEFORMATEX) { return DSERR_INVALIDCALL; }  // the primary buffer's alone

HRESULT SoundBuffer::SetVolume(LONG volume) {
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard guard(Mixer::Instance().Lock());
  volume_ = volume;
  gain_ = GainOf(volume);
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  std::lock_guard guard(Mixer::Instance().Lock());
  playing_ = false;
  return DS_OK;
}

bool SoundBuffer::Owns(LPVOID part, DWORD bytes) const {
  const BYTE* begin = memory_.data();
  const BYTE* at = static_cast<const BYTE*>(part);
  // Testing bytes against the size first keeps the subtraction from wrapping below zero.
  return at >= begin && bytes <= memory_.size() && static_cast<std::size_t>(at - begin) <= memory_.size() - bytes;
}

// Taking the mixer's lock publishes what was written to the mixer's thread.
HRESULT SoundBuffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
  if (!part1 || !Owns(part1, bytes1) || (part2 && !Owns(part2, bytes2))) return DSERR_INVALIDPARAM;
  std::lock_guard guard(Mixer::Instance().Lock());
  return DS_OK;
}

void SoundBuffer::MixInto(std::int32_t* sums, std::size_t frames) {
  if (!playing_) return;
  const auto size = static_cast<DWORD>(memory_.size());
  const bool stereo = format_.nChannels == 2;
  for (std::size_t i = 0; i < frames; ++i) {
    std::int16_t left, right;
    std::memcpy(&left, memory_.data() + play_, 2);
    if (stereo)
      std::memcpy(&right, memory_.data() + play_ + 2, 2);
    else
      right = left;
    // Even the extreme -32768 × 65536 is exactly the least 32-bit value, so the product fits.
    sums[2 * i] += (left * gain_) >> 16;
    sums[2 * i + 1] += (right * gain_) >> 16;
    play_ += format_.nBlockAlign;
    if (play_ >= size) {
      // The ring holds whole frames, so play_ reaches size exactly and no remainder is lost. A
      // buffer that is not looping stops here and adds nothing to the remaining frames.
      play_ = 0;
      if (!looping_) {
        playing_ = false;
        return;
      }
    }
  }
}

}  // namespace devices::dsound
