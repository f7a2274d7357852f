#pragma once

#include <windows.h>

namespace VRN {

// The device components are found at run time: each function loads its library,
// calls the creation entry with the arguments given and frees its load again (the
// program's library holders keep the libraries mapped). Without the library or the
// entry: E_UNEXPECTED.
HRESULT CreateDirectDraw(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer);
HRESULT CreateDirectSound(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer);
HRESULT CreateWMAudioReader(LPCWSTR fileName, IWMAudioReadCallback* callback, IWMAudioReader** reader, void* context);

}  // namespace VRN
