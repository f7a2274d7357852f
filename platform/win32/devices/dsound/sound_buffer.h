// A secondary buffer: a ring of 16-bit PCM at 44,100 Hz that the mixer plays from
// its play cursor, once or looping, at its volume. The program writes between the
// write cursor and the play cursor through Lock and Unlock.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/devices/com_object.h"

namespace devices::dsound {

class SoundBuffer final : public ComObject<IDirectSoundBuffer> {
 public:
  // `bytes` is a whole number of frames of `format`, which Accepts.
  SoundBuffer(const WAVEFORMATEX& format, DWORD bytes);
  ~SoundBuffer() override;

  static bool Accepts(const WAVEFORMATEX& format);

  HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override;
  HRESULT GetVolume(LPLONG volume) override;
  HRESULT GetStatus(LPDWORD status) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
               DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetFormat(LPCWAVEFORMATEX format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;

  // With the mixer's lock held: adds `frames` stereo frames from the play cursor.
  void MixInto(std::int32_t* sums, std::size_t frames);

 private:
  DWORD WriteCursor() const;  // with the mixer's lock held
  bool Owns(LPVOID part, DWORD bytes) const;

  const WAVEFORMATEX format_;
  std::vector<BYTE> memory_;
  // Under the mixer's lock:
  DWORD play_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  LONG volume_ = DSBVOLUME_MAX;
  std::int32_t gain_ = 65536;
};

}  // namespace devices::dsound
