#pragma once

#include <windows.h>

#include "engine/devices/unknown.h"

namespace VRN {

// The DirectDraw object: display modes for full screen. Forwards to the held interface.
class CDirectDraw : public IDirectDraw, public CUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDisplayMode(LPDDSURFACEDESC mode) override;
  HRESULT RestoreDisplayMode() override;
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override;
};

}  // namespace VRN
