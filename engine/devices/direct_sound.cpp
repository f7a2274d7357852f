/*
 * Passes each DirectSound device call on to the interface held by the CUnknown base, which checks
 * the target before calling it.
 */
#include "engine/devices/direct_sound.h"

namespace VRN {

HRESULT CDirectSound::QueryInterface(REFIID iid, void** object) { return ForwardQueryInterface(this, iid, object); }
ULONG CDirectSound::AddRef() { return ForwardAddRef(this); }
ULONG CDirectSound::Release() { return ForwardRelease(this); }
// The new buffer comes back as a plain interface pointer; nothing here wraps it or keeps it.
HRESULT CDirectSound::CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer) {
  return Forward<IDirectSound>(this, &IDirectSound::CreateSoundBuffer, description, buffer, outer);
}
HRESULT CDirectSound::SetCooperativeLevel(HWND window, DWORD level) {
  return Forward<IDirectSound>(this, &IDirectSound::SetCooperativeLevel, window, level);
}

}  // namespace VRN
