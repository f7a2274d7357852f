// The Windows Media Audio reader: opens a ".WMA" file by its UTF-16 path and decodes
// it on a thread of its own, handing 16-bit stereo PCM at 44,100 Hz to the read
// callback block by block. A notification returns only when the callback does, so
// a callback that holds a block back holds the reader back.
//
// Times (the "Duration" attribute and each block's time) count output sample frames.
#pragma once

#include "win32/mmsystem.h"
#include "win32/unknwn.h"

enum WMT_STATUS : DWORD {
  WMT_ERROR = 0,            // decoding failed; the result says why; the reader has stopped
  WMT_STARTING = 1,         // Start: the reader's thread runs
  WMT_STARTED = 2,          // blocks follow
  WMT_EOF = 3,              // the last block has been delivered
  WMT_STOPPED = 4,          // never sent: Stop returns once the thread has ended
  WMT_FILE_UNREADABLE = 6,  // the file cannot be opened or is not a Windows Media file
  WMT_CODEC_MISSING = 7,    // the file's audio is in a format the reader does not decode
};

enum WMT_ATTR_DATATYPE : DWORD {
  WMT_TYPE_DWORD = 0,
  WMT_TYPE_STRING = 1,
  WMT_TYPE_BINARY = 2,
  WMT_TYPE_BOOL = 3,
};

#define E_WMA_UNREADABLE_FILE (static_cast<HRESULT>(0x80040E01))
#define E_WMA_CODEC_MISSING (static_cast<HRESULT>(0x80040E02))
#define E_WMA_DECODE (static_cast<HRESULT>(0x80040E03))
#define E_WMA_ATTRIBUTE_NOT_FOUND (static_cast<HRESULT>(0x80040E04))
#define E_WMA_BUFFER_TOO_SMALL (static_cast<HRESULT>(0x80040E05))
#define E_WMA_TRUNCATED (static_cast<HRESULT>(0x80040E06))

inline constexpr IID IID_IWMAudioReadCallback = {
    0x1A5636F3, 0xDB5E, 0x11D2, {0x9D, 0x41, 0x00, 0x60, 0x08, 0x31, 0x78, 0xAF}};
inline constexpr IID IID_IWMAudioReader = {
    0x5C9A29B1, 0x4E43, 0x47D5, {0x8F, 0x21, 0x3A, 0x60, 0x0D, 0x59, 0xC2, 0x14}};

struct IWMAudioReadCallback : IUnknown {
  virtual HRESULT OnSample(const BYTE* data, DWORD size, DWORD time) = 0;
  virtual HRESULT OnStatus(WMT_STATUS status, HRESULT result, const BYTE* parameter) = 0;

 protected:
  ~IWMAudioReadCallback() = default;
};

struct IWMAudioReader : IUnknown {
  // "Duration" (WMT_TYPE_DWORD, 4 bytes) is the one attribute.
  virtual HRESULT GetAttributeByName(LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) = 0;
  virtual HRESULT GetOutputFormat(WAVEFORMATEX* format, DWORD size) = 0;
  virtual HRESULT Start() = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Seek(DWORD time) = 0;

 protected:
  ~IWMAudioReader() = default;
};

// The entry "WMAudioCreateReader" of "WMAUDSDK.DLL". A file that cannot be read is
// reported to the callback (status 6 or 7) before the failure is returned.
using LPWMAUDIOCREATEREADER = HRESULT(WINAPI*)(LPCWSTR fileName, IWMAudioReadCallback* callback,
                                               IWMAudioReader** reader, void* context);
