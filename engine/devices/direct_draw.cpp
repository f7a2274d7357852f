/*
 * Passes each DirectDraw call on to the interface held by the CUnknown base, whose Forward helpers
 * check the target first and return its result unchanged.
 */
#include "engine/devices/direct_draw.h"

namespace VRN {

HRESULT CDirectDraw::QueryInterface(REFIID iid, void** object) { return ForwardQueryInterface(this, iid, object); }
ULONG CDirectDraw::AddRef() { return ForwardAddRef(this); }
// Also empties the wrapper, so a later display mode call answers E_POINTER until another interface
// is attached.
ULONG CDirectDraw::Release() { return ForwardRelease(this); }
HRESULT CDirectDraw::GetDisplayMode(LPDDSURFACEDESC mode) {
  // The member pointer names a virtual method, so the call reaches the held object's own
  // implementation.
  return Forward<IDirectDraw>(this, &IDirectDraw::GetDisplayMode, mode);
}
HRESULT CDirectDraw::RestoreDisplayMode() { return Forward<IDirectDraw>(this, &IDirectDraw::RestoreDisplayMode); }
HRESULT CDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
  return Forward<IDirectDraw>(this, &IDirectDraw::SetCooperativeLevel, window, flags);
}
HRESULT CDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  return Forward<IDirectDraw>(this, &IDirectDraw::SetDisplayMode, width, height, bitsPerPixel);
}

}  // namespace VRN
