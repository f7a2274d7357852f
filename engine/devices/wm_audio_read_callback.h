#pragma once

#include <windows.h>

#include "engine/devices/unknown.h"

namespace VRN {

// A WMA read callback. The player derives from it and answers the calls itself. Forwards to the held interface.
class CWMAudioReadCallback : public IWMAudioReadCallback, public CUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT OnSample(const BYTE* data, DWORD size, DWORD time) override;
  HRESULT OnStatus(WMT_STATUS status, HRESULT result, const BYTE* parameter) override;
};

}  // namespace VRN
