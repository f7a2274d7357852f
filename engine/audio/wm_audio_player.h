#pragma once

#include <windows.h>

#include "engine/devices/direct_sound.h"
#include "engine/devices/direct_sound_buffer.h"
#include "engine/devices/wm_audio_read_callback.h"
#include "engine/devices/wm_audio_reader.h"
#include "engine/threads/scenario.h"

namespace VRN {

// Plays one ".WMA" file on one sound channel: the reader decodes on its own thread
// into the read callback, which streams the PCM into a DirectSound buffer used as a
// ring of five seconds. Set-up starts the reader, the body waits for the end of the
// stream, replays for further passes and lets the tail play out; finish stops all.
// Volumes are linear: -10000 (silent) to 0 (full), v standing for the amplitude
// (10000 + v) / 10000.
class CWMAudioPlayer : public CScenario, public CWMAudioReadCallback {
 public:
  // Moves the player's volume to a target over time, on its own thread or the caller's.
  class CFader : public CScenario {
   public:
    explicit CFader(CWMAudioPlayer* player) : CScenario(player), player_(player) {}
    ~CFader() override;
    int Body() override;
    void Finish() override;
    // A fade keeps its pace whatever the player skips.
    bool IsSkipRequested() override { return false; }
    int IsSkipInput() override { return 0; }

   private:
    friend class CWMAudioPlayer;
    LONG target_ = 0;
    DWORD duration_ = 0;
    CWMAudioPlayer* player_;
  };

  CWMAudioPlayer();
  explicit CWMAudioPlayer(CScenario* parent);
  ~CWMAudioPlayer() override;

  // True also when there is no device or no such file: then nothing is loaded.
  bool OpenFile(LPCSTR path, CDirectSound* device, const DSBUFFERDESC* bufferDescription = nullptr);
  // passes -1 repeats until stopped. True once an asynchronous start plays.
  bool PlayFile(bool async, int passes);
  bool StopPlayback();
  void CloseFile();
  bool IsPlaying();
  int GetLinearVolume();
  bool SetLinearVolume(int volume);
  // The fader thread's exit code (STILL_ACTIVE while an asynchronous fade runs).
  DWORD FadeTo(int target, DWORD milliseconds, BOOL wait);
  bool WaitFade(DWORD milliseconds);

  void SetUp() override;
  int Body() override;
  void Finish() override;
  bool Abort() override;
  // Sound plays in real time whatever the player skips: a skip must not turn the
  // channel's waits into a busy loop.
  bool IsSkipRequested() override { return false; }
  int IsSkipInput() override { return 0; }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT OnSample(const BYTE* data, DWORD size, DWORD time) override;
  HRESULT OnStatus(WMT_STATUS status, HRESULT result, const BYTE* parameter) override;

  DWORD GetDuration() const { return duration_; }
  HRESULT GetLastFailure() const { return lastError_; }

 private:
  void Reset();
  void ReleaseDevices();
  void ResetEvents();
  bool ReachesEnd(DWORD time, DWORD size) const;
  DWORD FreeSpace();
  DWORD WriteSamples(DWORD position, const BYTE* data, DWORD size);
  DWORD FillSilence(DWORD position, DWORD size);
  // Waits for the reader's start sequence; leaves through the exit on a failure or an abort.
  void WaitForStart();
  void WaitForStatus(HANDLE event);
  void Drain();
  DWORD BytesPerSecond() const { return outputFormat_.nAvgBytesPerSec; }

  volatile LONG references_ = 1;
  CRITICAL_SECTION lock_;
  CWMAudioReader reader_;
  CDirectSoundBuffer buffer_;
  CEventHolder endEvent_;
  CEventHolder startingEvent_;  // the reader's thread runs (WMT_STARTING)
  CEventHolder startedEvent_;   // blocks follow (WMT_STARTED)
  CEventHolder failEvent_;
  HRESULT lastError_ = 0;
  DWORD lastSampleTime_ = 0;
  DWORD duration_ = 0;
  int passes_ = 0;
  int passesLeft_ = 0;
  DWORD bufferSize_ = 0;
  DWORD writePos_ = 0;
  WAVEFORMATEX outputFormat_;
  CFader fader_{this};
};

}  // namespace VRN
