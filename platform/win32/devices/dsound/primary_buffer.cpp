/*
 * Stands for the output itself by holding just a playing flag, which Play and Stop change and
 * GetStatus reports; mixing does not consult it.
 */
#include "platform/win32/devices/dsound/primary_buffer.h"

namespace devices::dsound {

HRESULT PrimaryBuffer::GetStatus(LPDWORD status) {
  if (!status) return DSERR_INVALIDPARAM;
  *status = playing_ ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0;
  return DS_OK;
}

// The primary buffer plays only looping.
HRESULT PrimaryBuffer::Play(DWORD, DWORD, DWORD flags) {
  if (!(flags & DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
  playing_ = true;
  return DS_OK;
}

// The format is checked but not stored; 16-bit stereo, for example, must state a block of 2 × 16 /
// 8 = 4 bytes.
HRESULT PrimaryBuffer::SetFormat(LPCWAVEFORMATEX format) {
  if (!format || format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels < 1 || format->nChannels > 2 ||
      (format->wBitsPerSample != 8 && format->wBitsPerSample != 16) || format->nSamplesPerSec < 8000 ||
      format->nSamplesPerSec > 192000 || format->nBlockAlign != format->nChannels * format->wBitsPerSample / 8)
    return DSERR_BADFORMAT;
  return DS_OK;
}

HRESULT PrimaryBuffer::Stop() {
  playing_ = false;
  return DS_OK;
}

}  // namespace devices::dsound
