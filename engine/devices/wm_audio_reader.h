#pragma once

#include <windows.h>

#include "engine/devices/unknown.h"

namespace VRN {

// The WMA reader of one file. Forwards to the held interface.
class CWMAudioReader : public IWMAudioReader, public CUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetAttributeByName(LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) override;
  HRESULT GetOutputFormat(WAVEFORMATEX* format, DWORD size) override;
  HRESULT Start() override;
  HRESULT Stop() override;
  HRESULT Seek(DWORD time) override;
};

}  // namespace VRN
