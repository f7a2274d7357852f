/*
 * Passes each sound buffer call on to the interface held by the CUnknown base and returns its
 * result as it is. No position, format or lock state is kept here, so the order of calls is the
 * caller's concern, such as Lock, then writing, then Unlock.
 */
#include "engine/devices/direct_sound_buffer.h"

namespace VRN {

HRESULT CDirectSoundBuffer::QueryInterface(REFIID iid, void** object) {
  return ForwardQueryInterface(this, iid, object);
}
ULONG CDirectSoundBuffer::AddRef() { return ForwardAddRef(this); }
// The wrapper is empty afterwards, whatever count the buffer reports.
ULONG CDirectSoundBuffer::Release() { return ForwardRelease(this); }
HRESULT CDirectSoundBuffer::GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::GetCurrentPosition, playCursor, writeCursor);
}
HRESULT CDirectSoundBuffer::GetVolume(LPLONG volume) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::GetVolume, volume);
}
HRESULT CDirectSoundBuffer::GetStatus(LPDWORD status) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::GetStatus, status);
}
// A range that runs past the end of the ring comes back in two parts, the second starting at the
// buffer's beginning; otherwise part2 is null and bytes2 is 0.
HRESULT CDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                                 LPDWORD bytes2, DWORD flags) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::Lock, offset, bytes, part1, bytes1, part2, bytes2,
                                     flags);
}
HRESULT CDirectSoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::Play, reserved, priority, flags);
}
HRESULT CDirectSoundBuffer::SetFormat(LPCWAVEFORMATEX format) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::SetFormat, format);
}
// Takes DirectSound attenuation in hundredths of a decibel, 0 down to -10000, not the player's
// linear scale.
HRESULT CDirectSoundBuffer::SetVolume(LONG volume) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::SetVolume, volume);
}
HRESULT CDirectSoundBuffer::Stop() { return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::Stop); }
// Takes the pointers Lock gave, with the byte counts really written to each part.
HRESULT CDirectSoundBuffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
  return Forward<IDirectSoundBuffer>(this, &IDirectSoundBuffer::Unlock, part1, bytes1, part2, bytes2);
}

}  // namespace VRN
