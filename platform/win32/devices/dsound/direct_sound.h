// The DirectSound device: the cooperative level and the buffers, all on the
// backend's one output stream.
#pragma once

#include <windows.h>

#include "platform/win32/devices/com_object.h"

namespace devices::dsound {

class DirectSound final : public ComObject<IDirectSound> {
 public:
  DirectSound() : ComObject(IID_IDirectSound) {}

  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
};

// The export "DirectSoundCreate": only the default device (null id) exists.
HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer);

}  // namespace devices::dsound
