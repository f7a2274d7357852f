// The primary buffer: the output itself. It takes a format (the output stays 16-bit
// stereo at 44,100 Hz; secondary buffers are mixed into it) and plays looping.
#pragma once

#include <windows.h>

#include <atomic>

#include "platform/win32/devices/com_object.h"

namespace devices::dsound {

class PrimaryBuffer final : public ComObject<IDirectSoundBuffer> {
 public:
  PrimaryBuffer() : ComObject(IID_IDirectSoundBuffer) {}

  HRESULT GetCurrentPosition(LPDWORD, LPDWORD) override { return DSERR_INVALIDCALL; }
  HRESULT GetVolume(LPLONG) override { return DSERR_INVALIDCALL; }
  HRESULT GetStatus(LPDWORD status) override;
  HRESULT Lock(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetFormat(LPCWAVEFORMATEX format) override;
  HRESULT SetVolume(LONG) override { return DSERR_INVALIDCALL; }
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DSERR_INVALIDCALL; }

 private:
  std::atomic<bool> playing_{false};
};

}  // namespace devices::dsound
