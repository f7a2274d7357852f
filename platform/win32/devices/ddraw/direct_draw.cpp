/*
 * Offers a DirectDraw object that reports, sets and restores the display mode through the backend.
 * SetCooperativeLevel records the exclusive full-screen level in exclusive_, and SetDisplayMode
 * and RestoreDisplayMode refuse to act until it is set, while GetDisplayMode works at either
 * level. The registration at the end lets the creating function be found by library name.
 */
#include "platform/win32/devices/ddraw/direct_draw.h"

#include <new>

#include "platform/backend/backend.h"
#include "platform/win32/kernel/modules.h"

namespace devices::ddraw {

HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC mode) {
  // The caller fills in dwSize beforehand; a mismatch is refused before anything is written,
  // because the whole structure is overwritten below.
  if (!mode || mode->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
  const backend::DisplayMode current = backend::Current().Displays().Current();
  *mode = DDSURFACEDESC{};
  mode->dwSize = sizeof(DDSURFACEDESC);
  mode->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
  mode->dwWidth = static_cast<DWORD>(current.width);
  mode->dwHeight = static_cast<DWORD>(current.height);
  mode->dwRefreshRate = static_cast<DWORD>(current.refreshRate);
  mode->ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 0, static_cast<DWORD>(current.bitsPerPixel)};
  return DD_OK;
}

HRESULT DirectDraw::RestoreDisplayMode() {
  if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
  backend::Current().Displays().Restore();
  return DD_OK;
}

// The normal level alone, or exclusive full screen (with any of the lesser flags).
HRESULT DirectDraw::SetCooperativeLevel(HWND, DWORD flags) {
  constexpr DWORD kExclusiveFullScreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;
  constexpr DWORD kKnown = kExclusiveFullScreen | DDSCL_NORMAL | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES;
  if (flags & ~kKnown) return DDERR_INVALIDPARAMS;
  // Both exclusive bits must be set and the normal bit absent. DDSCL_EXCLUSIVE alone fails this
  // test and the next, so it is refused and exclusive_ keeps its earlier value.
  if ((flags & kExclusiveFullScreen) == kExclusiveFullScreen && !(flags & DDSCL_NORMAL)) {
    exclusive_ = true;
    return DD_OK;
  }
  if ((flags & (DDSCL_NORMAL | kExclusiveFullScreen)) == DDSCL_NORMAL) {
    exclusive_ = false;
    return DD_OK;
  }
  return DDERR_INVALIDPARAMS;
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
  if (width == 0 || height == 0 || bitsPerPixel == 0 || width > 0x7FFF || height > 0x7FFF || bitsPerPixel > 32)
    return DDERR_INVALIDPARAMS;
  const backend::DisplayMode wanted{static_cast<int>(width), static_cast<int>(height), static_cast<int>(bitsPerPixel),
                                    0};
  return backend::Current().Displays().Set(wanted) ? DD_OK : DDERR_UNSUPPORTEDMODE;
}

HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer) {
  if (!directDraw) return DDERR_INVALIDPARAMS;
  *directDraw = nullptr;
  // The result is already null here, so a refused call leaves no stale pointer behind.
  if (driver || outer) return DDERR_INVALIDPARAMS;
  *directDraw = new (std::nothrow) DirectDraw;
  // A new object starts with one reference, which belongs to the caller.
  return *directDraw ? DD_OK : E_OUTOFMEMORY;
}

// LoadLibraryA("DDRAW.DLL") finds this component.
const win32::BuiltinModuleRegistration kModule{"DDRAW.DLL", {{"DirectDrawCreate", win32::ExportOf(&DirectDrawCreate)}}};

}  // namespace devices::ddraw
