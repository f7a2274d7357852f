/*
 * Declares a sound buffer that is itself an IDirectSoundBuffer and holds another one, so it can be
 * passed wherever the plain interface is expected.
 */
#pragma once

#include <windows.h>

#include "engine/devices/unknown.h"

namespace VRN {

// A DirectSound buffer: the primary one or a streaming ring. Forwards to the held interface.
class CDirectSoundBuffer : public IDirectSoundBuffer, public CUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // Both cursors are byte offsets into the buffer; the bytes between play and write cursor are
  // already committed to playback and must not be written.
  HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override;
  HRESULT GetVolume(LPLONG volume) override;
  HRESULT GetStatus(LPDWORD status) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
               DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  // DirectSound accepts this on the primary buffer only; other buffers get their format at
  // creation.
  HRESULT SetFormat(LPCWAVEFORMATEX format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;
};

}  // namespace VRN
