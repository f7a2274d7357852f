// The component object base the device components are reached through: interface
// ids, IUnknown, and the wide strings their names are given in.
#pragma once

#include <cstring>

#include "win32/types.h"

#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFF))

using WCHAR = char16_t;  // UTF-16, as the components expect
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;
using REFGUID = const GUID&;
using LPGUID = GUID*;
using LPCGUID = const GUID*;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// An interface's operations come in the order its publisher defines; the object
// behind it ends its own life when the last reference is released.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

#define CP_ACP 0
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define MB_PRECOMPOSED 0x00000001
// CP_ACP is the program's code page, CP932. Answers the UTF-16 units written (with the
// terminator when the input had one), or with size 0 the units needed; 0 on failure.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int size);

LONG WINAPI InterlockedIncrement(LONG volatile* value);
LONG WINAPI InterlockedDecrement(LONG volatile* value);
