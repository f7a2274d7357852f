/*
 * Passes read callbacks on to the interface held by the CUnknown base, unless a derived class
 * overrides them to take the samples and status itself.
 */
#include "engine/devices/wm_audio_read_callback.h"

namespace VRN {

HRESULT CWMAudioReadCallback::QueryInterface(REFIID iid, void** object) {
  return ForwardQueryInterface(this, iid, object);
}
ULONG CWMAudioReadCallback::AddRef() { return ForwardAddRef(this); }
ULONG CWMAudioReadCallback::Release() { return ForwardRelease(this); }
// The held callback's result goes straight back to the caller, so a failure there is not hidden.
HRESULT CWMAudioReadCallback::OnSample(const BYTE* data, DWORD size, DWORD time) {
  return Forward<IWMAudioReadCallback>(this, &IWMAudioReadCallback::OnSample, data, size, time);
}
HRESULT CWMAudioReadCallback::OnStatus(WMT_STATUS status, HRESULT result, const BYTE* parameter) {
  return Forward<IWMAudioReadCallback>(this, &IWMAudioReadCallback::OnStatus, status, result, parameter);
}

}  // namespace VRN
