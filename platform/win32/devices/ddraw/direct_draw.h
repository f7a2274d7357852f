// DirectDraw for display modes only: the exclusive full-screen level is needed to
// change or restore the mode, which the backend's display modes carry out.
#pragma once

#include <windows.h>

#include <atomic>

#include "platform/win32/devices/com_object.h"

namespace devices::ddraw {

class DirectDraw final : public ComObject<IDirectDraw> {
 public:
  DirectDraw() : ComObject(IID_IDirectDraw) {}

  HRESULT GetDisplayMode(LPDDSURFACEDESC mode) override;
  HRESULT RestoreDisplayMode() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override;

 private:
  std::atomic<bool> exclusive_{false};
};

// The export "DirectDrawCreate": only the default driver (null id) exists.
HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer);

}  // namespace devices::ddraw
