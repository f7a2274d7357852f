/*
 * Creates DirectDraw, DirectSound and WMA reader objects through entry points looked up by name.
 * The public functions differ only in library, entry name and function type; one template does the
 * work for them.
 */
#include "engine/devices/device_creation.h"

#include "engine/devices/library_holder.h"

namespace VRN {
namespace {

// Entry must match the real signature of the named function, because the cast cannot check it.
template <class Entry, class... Arguments>
HRESULT CallEntry(LPCSTR library, LPCSTR entry, Arguments... arguments) {
  // Lives until the entry has returned, so the code stays mapped during the call, and every return
  // path frees the load.
  CLibraryHolder holder;
  if (!holder.Load(library)) return E_UNEXPECTED;
  const FARPROC address = GetProcAddress(holder.Get(), entry);
  if (!address) return E_UNEXPECTED;
  return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(address))(arguments...);
}

}  // namespace

HRESULT CreateDirectDraw(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer) {
  return CallEntry<LPDIRECTDRAWCREATE>("DDRAW.DLL", "DirectDrawCreate", driver, directDraw, outer);
}

HRESULT CreateDirectSound(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer) {
  return CallEntry<LPDIRECTSOUNDCREATE>("DSOUND.DLL", "DirectSoundCreate", device, sound, outer);
}

HRESULT CreateWMAudioReader(LPCWSTR fileName, IWMAudioReadCallback* callback, IWMAudioReader** reader, void* context) {
  return CallEntry<LPWMAUDIOCREATEREADER>("WMAUDSDK.DLL", "WMAudioCreateReader", fileName, callback, reader, context);
}

}  // namespace VRN
