/*
 * Passes each WMA reader call on to the interface held by the CUnknown base. No playing state or
 * position is kept here, so Start, Stop and Seek act on the held reader directly and in the order
 * the caller makes them.
 */
#include "engine/devices/wm_audio_reader.h"

namespace VRN {

HRESULT CWMAudioReader::QueryInterface(REFIID iid, void** object) { return ForwardQueryInterface(this, iid, object); }
ULONG CWMAudioReader::AddRef() { return ForwardAddRef(this); }
// Drops the held reader, after which IsEmpty is true and the player code treats it as absent.
ULONG CWMAudioReader::Release() { return ForwardRelease(this); }
HRESULT CWMAudioReader::GetAttributeByName(LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) {
  return Forward<IWMAudioReader>(this, &IWMAudioReader::GetAttributeByName, name, type, value, length);
}
HRESULT CWMAudioReader::GetOutputFormat(WAVEFORMATEX* format, DWORD size) {
  return Forward<IWMAudioReader>(this, &IWMAudioReader::GetOutputFormat, format, size);
}
HRESULT CWMAudioReader::Start() { return Forward<IWMAudioReader>(this, &IWMAudioReader::Start); }
HRESULT CWMAudioReader::Stop() { return Forward<IWMAudioReader>(this, &IWMAudioReader::Stop); }
HRESULT CWMAudioReader::Seek(DWORD time) { return Forward<IWMAudioReader>(this, &IWMAudioReader::Seek, time); }

}  // namespace VRN
