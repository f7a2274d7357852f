// DirectSound: the device, its primary buffer and secondary buffers used as rings,
// mixed into the one output stream. Only the operations the program calls are
// offered, in their publisher's order.
#pragma once

#include "win32/mmsystem.h"
#include "win32/unknwn.h"

#define DS_OK (static_cast<HRESULT>(0))
#define DSERR_INVALIDPARAM E_INVALIDARG
#define DSERR_OUTOFMEMORY E_OUTOFMEMORY
#define DSERR_INVALIDCALL (static_cast<HRESULT>(0x88780032))
#define DSERR_BADFORMAT (static_cast<HRESULT>(0x88780064))
#define DSERR_NODRIVER (static_cast<HRESULT>(0x88780078))

#define DSSCL_NORMAL 1
#define DSSCL_PRIORITY 2
#define DSSCL_EXCLUSIVE 3
#define DSSCL_WRITEPRIMARY 4

#define DSBCAPS_PRIMARYBUFFER 0x00000001
#define DSBCAPS_CTRLFREQUENCY 0x00000020
#define DSBCAPS_CTRLPAN 0x00000040
#define DSBCAPS_CTRLVOLUME 0x00000080
#define DSBCAPS_GLOBALFOCUS 0x00008000
#define DSBCAPS_GETCURRENTPOSITION2 0x00010000

#define DSBPLAY_LOOPING 0x00000001
#define DSBSTATUS_PLAYING 0x00000001
#define DSBSTATUS_LOOPING 0x00000004
// With this flag Lock starts at the write cursor and ignores its offset; with DSBLOCK_ENTIREBUFFER
// it ignores its byte count.
#define DSBLOCK_FROMWRITECURSOR 0x00000001
#define DSBLOCK_ENTIREBUFFER 0x00000002

// Volumes are attenuations in hundredths of a decibel: 0 leaves the sound as it is, -600 is 6 dB
// quieter and -10000 is 100 dB down, in effect silence.
#define DSBVOLUME_MIN (-10000)
#define DSBVOLUME_MAX 0

// Four 4-byte fields and a pointer: with 8-byte pointers sizeof gives 24, while DSBUFFERDESC_SIZE
// stays 20, so the two cannot stand in for each other when dwSize is set or checked.
struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
};
using LPDSBUFFERDESC = DSBUFFERDESC*;
using LPCDSBUFFERDESC = const DSBUFFERDESC*;
// The description as the program fills it in: five 32-bit fields.
#define DSBUFFERDESC_SIZE 20

inline constexpr IID IID_IDirectSound = {0x279AFA83, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr IID IID_IDirectSoundBuffer = {
    0x279AFA85, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

struct IDirectSoundBuffer : IUnknown {
  // Both cursors are byte offsets from the start of the buffer. The stretch from the play cursor
  // up to the write cursor is already committed to output, so new data belongs at or after the
  // write cursor.
  virtual HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) = 0;
  virtual HRESULT GetVolume(LPLONG volume) = 0;
  virtual HRESULT GetStatus(LPDWORD status) = 0;
  // A range that runs past the end of the ring comes back in two parts. In an 8000-byte buffer,
  // offset 7000 with 2000 bytes gives 1000 bytes at 7000 and 1000 at the start; without a wrap the
  // second part is null with 0 bytes.
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
                       DWORD flags) = 0;
  // Without DSBPLAY_LOOPING the sound stops at the end of the buffer; a ring that is refilled
  // while it plays needs the flag.
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
  virtual HRESULT SetVolume(LONG volume) = 0;
  virtual HRESULT Stop() = 0;
  // Takes the two pointers Lock gave, with the bytes really written to each part, which may be
  // fewer than were locked.
  virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;

 protected:
  ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

struct IDirectSound : IUnknown {
  virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, LPUNKNOWN outer) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;

 protected:
  ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// The entry "DirectSoundCreate" of "DSOUND.DLL".
using LPDIRECTSOUNDCREATE = HRESULT(WINAPI*)(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer);
