// DirectDraw, for display modes only: the program never draws through it. Only the
// operations the program calls are offered, in their publisher's order.
#pragma once

#include "win32/unknwn.h"

// The component answers success or failure in an HRESULT. The failures have the top bit set, so
// the cast to the signed 32-bit type makes them negative and FAILED catches them: 0x8876024E is
// above 0x7FFFFFFF.
#define DD_OK (static_cast<HRESULT>(0))
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_NOEXCLUSIVEMODE (static_cast<HRESULT>(0x887600E1))
#define DDERR_UNSUPPORTEDMODE (static_cast<HRESULT>(0x8876024E))

#define DDSCL_FULLSCREEN 0x00000001
#define DDSCL_ALLOWREBOOT 0x00000002
#define DDSCL_NOWINDOWCHANGES 0x00000004
#define DDSCL_NORMAL 0x00000008
#define DDSCL_EXCLUSIVE 0x00000010

#define DDSD_HEIGHT 0x00000002
#define DDSD_WIDTH 0x00000004
#define DDSD_PIXELFORMAT 0x00001000
#define DDSD_REFRESHRATE 0x00040000
#define DDPF_RGB 0x00000040

struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
};

// The DDSD_ bits in dwFlags say which fields carry a value, so a record with 0x6 speaks only for
// height and width. Seven 4-byte fields and the 16-byte pixel format make 44 bytes, less than the
// platform's full record.
struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwRefreshRate;
  DDPIXELFORMAT ddpfPixelFormat;
};
using LPDDSURFACEDESC = DDSURFACEDESC*;

inline constexpr IID IID_IDirectDraw = {0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

struct IDirectDraw : IUnknown {
  virtual HRESULT GetDisplayMode(LPDDSURFACEDESC mode) = 0;
  virtual HRESULT RestoreDisplayMode() = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) = 0;

 protected:
  // Protected and not virtual: deleting through the interface pointer does not compile, so holders
  // must call Release, and no destructor slot disturbs the order of the operations.
  ~IDirectDraw() = default;
};
using LPDIRECTDRAW = IDirectDraw*;

// The entry "DirectDrawCreate" of "DDRAW.DLL".
using LPDIRECTDRAWCREATE = HRESULT(WINAPI*)(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer);
