#pragma once

#include <windows.h>

#include "engine/devices/unknown.h"

namespace VRN {

// The DirectSound device. Forwards to the held interface.
class CDirectSound : public IDirectSound, public CUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
};

}  // namespace VRN
