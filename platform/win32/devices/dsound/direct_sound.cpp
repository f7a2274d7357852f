/*
 * Creates the sound device and its buffers. DirectSoundCreate opens the mixer's output first, so a
 * failure there yields DSERR_NODRIVER and no device. CreateSoundBuffer checks a description and
 * returns either a primary buffer, which has no sample memory, or a secondary buffer, which joins
 * the mixer as it is constructed.
 */
#include "platform/win32/devices/dsound/direct_sound.h"

#include <new>

#include "platform/win32/devices/dsound/mixer.h"
#include "platform/win32/devices/dsound/primary_buffer.h"
#include "platform/win32/devices/dsound/sound_buffer.h"
#include "platform/win32/kernel/modules.h"

namespace devices::dsound {
namespace {

// Limits of a secondary buffer's size, as DirectSound has them.
constexpr DWORD kMinBufferBytes = 4;
constexpr DWORD kMaxBufferBytes = 0x0FFFFFFF;

}  // namespace

HRESULT DirectSound::CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer) {
  if (!buffer) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (!description || description->dwSize < DSBUFFERDESC_SIZE || outer) return DSERR_INVALIDPARAM;
  if (description->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // The primary buffer's size and format are not chosen here, so a description that gives either
    // is refused.
    if (description->dwBufferBytes != 0 || description->lpwfxFormat) return DSERR_INVALIDPARAM;
    *buffer = new (std::nothrow) PrimaryBuffer;
    return *buffer ? DS_OK : DSERR_OUTOFMEMORY;
  }
  const WAVEFORMATEX* format = description->lpwfxFormat;
  if (!format || description->dwBufferBytes < kMinBufferBytes || description->dwBufferBytes > kMaxBufferBytes)
    return DSERR_INVALIDPARAM;
  if (!SoundBuffer::Accepts(*format)) return DSERR_BADFORMAT;
  // Rounded down to whole frames, which the ring's cursor arithmetic relies on: 1003 bytes of
  // 4-byte stereo frames become 1000. The minimum of 4 bytes leaves at least one frame.
  const DWORD bytes = description->dwBufferBytes - description->dwBufferBytes % format->nBlockAlign;
  try {
    *buffer = new SoundBuffer(*format, bytes);
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  return DS_OK;
}

HRESULT DirectSound::SetCooperativeLevel(HWND, DWORD level) {
  return level >= DSSCL_NORMAL && level <= DSSCL_WRITEPRIMARY ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer) {
  if (!sound) return DSERR_INVALIDPARAM;
  *sound = nullptr;
  if (device || outer) return DSERR_INVALIDPARAM;
  if (!Mixer::Instance().EnsureOutput()) return DSERR_NODRIVER;
  *sound = new (std::nothrow) DirectSound;
  return *sound ? DS_OK : DSERR_OUTOFMEMORY;
}

// LoadLibraryA("DSOUND.DLL") finds this component.
const win32::BuiltinModuleRegistration kModule{"DSOUND.DLL", {{"DirectSoundCreate", win32::ExportOf(&DirectSoundCreate)}}};

}  // namespace devices::dsound
