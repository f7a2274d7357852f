/*
 * Streams a decoded audio file through a looping DirectSound buffer. OpenFile builds the reader
 * and the ring, and PlayFile starts a run whose set-up starts the reader. From then on two threads
 * share the work: the reader's thread enters OnSample to copy blocks in at writePos_ and OnStatus
 * to signal progress, while Body sleeps on those events, restarts the reader for further passes
 * and pads the tail with silence. Body holds lock_ throughout, so the callbacks work without it,
 * and code that needs the lock to change the devices must stop the run first.
 */
#include "engine/audio/wm_audio_player.h"

#include <algorithm>
#include <cstring>

#include "engine/devices/device_creation.h"
#include "engine/files/file.h"
#include "engine/threads/critical_section_guard.h"

namespace VRN {
namespace {

constexpr WAVEFORMATEX kDefaultFormat{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
constexpr DWORD kRingMilliseconds = 5000;
// Must stay shorter than the ring: writePos_ is kept below bufferSize_, so a threshold as long as
// the ring could not be passed.
constexpr DWORD kStartThresholdSeconds = 4;
// Global focus keeps the sound going when the window loses the focus; the position flag asks for
// an accurate play cursor, on which FreeSpace builds.
constexpr DWORD kStreamBufferFlags =
    DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
constexpr int kPathCharacters = 256;
constexpr DWORD kPollMilliseconds = 15;
constexpr DWORD kDrainStep = 250;

bool IsSet(const CEventHolder& event) { return WaitForSingleObject(event.Get(), 0) == WAIT_OBJECT_0; }

}  // namespace

CWMAudioPlayer::CWMAudioPlayer() : CWMAudioPlayer(nullptr) {}

CWMAudioPlayer::CWMAudioPlayer(CScenario* parent) : CScenario(parent), outputFormat_(kDefaultFormat) {
  InitializeCriticalSection(&lock_);
  // The events have to stay set after a successful wait: Body waits on failEvent_ and then tests
  // it again. They are cleared by ResetEvent alone.
  for (CEventHolder* event : {&endEvent_, &startingEvent_, &startedEvent_, &failEvent_}) event->Create(TRUE, FALSE);
}

CWMAudioPlayer::~CWMAudioPlayer() {
  CloseFile();
  fader_.Stop();
  DeleteCriticalSection(&lock_);
}

void CWMAudioPlayer::Reset() {
  lastError_ = 0;
  lastSampleTime_ = 0;
  duration_ = 0;
  passes_ = 0;
  passesLeft_ = 0;
  bufferSize_ = 0;
  writePos_ = 0;
}

void CWMAudioPlayer::ResetEvents() {
  for (CEventHolder* event : {&endEvent_, &startingEvent_, &startedEvent_, &failEvent_}) ResetEvent(event->Get());
}

// With lock_ held.
void CWMAudioPlayer::ReleaseDevices() {
  buffer_.Stop();
  buffer_.Release();
  reader_.Stop();
  reader_.Release();
}

bool CWMAudioPlayer::OpenFile(LPCSTR path, CDirectSound* device, const DSBUFFERDESC* bufferDescription) {
  CloseFile();
  CriticalSectionGuard guard(lock_);
  CDirectSound sound;
  sound.Attach(static_cast<IDirectSound*>(device), 0);
  if (!device) return true;
  CFile check;
  const HANDLE handle = check.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (!handle || handle == INVALID_HANDLE_VALUE) return true;

  WCHAR widePath[kPathCharacters] = {};
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path, -1, widePath, kPathCharacters);
  IWMAudioReader* reader = nullptr;
  HRESULT result = CreateWMAudioReader(widePath, this, &reader, this);
  reader_.Attach(reader);
  if (SUCCEEDED(result)) {
    WMT_ATTR_DATATYPE type{};
    WORD length = sizeof duration_;
    result = reader_.GetAttributeByName(u"Duration", &type, reinterpret_cast<BYTE*>(&duration_), &length);
  }
  if (SUCCEEDED(result)) result = reader_.GetOutputFormat(&outputFormat_, sizeof outputFormat_);
  if (SUCCEEDED(result)) {
    // Five seconds of PCM: 16 * 2 / 8 * 44100 * 5000 / 1000 = 882000 bytes at 16-bit stereo, 44100
    // Hz.
    bufferSize_ = outputFormat_.wBitsPerSample * outputFormat_.nChannels / 8 * outputFormat_.nSamplesPerSec *
                  kRingMilliseconds / 1000;
    DSBUFFERDESC description =
        bufferDescription ? *bufferDescription : DSBUFFERDESC{DSBUFFERDESC_SIZE, kStreamBufferFlags, 0, 0, nullptr};
    // A caller's own size replaces the five seconds. It has to exceed the four-second start
    // threshold, or playback would begin only with a block that ReachesEnd accepts.
    if (description.dwBufferBytes == 0) description.dwBufferBytes = bufferSize_;
    bufferSize_ = description.dwBufferBytes;
    description.lpwfxFormat = &outputFormat_;
    IDirectSoundBuffer* buffer = nullptr;
    result = sound.CreateSoundBuffer(&description, &buffer, nullptr);
    buffer_.Attach(buffer);
  }
  if (FAILED(result)) {
    StopPlayback();
    ReleaseDevices();
    Reset();
    return false;
  }
  return true;
}

bool CWMAudioPlayer::PlayFile(bool async, int passes) {
  if (reader_.IsEmpty() || buffer_.IsEmpty()) return false;
  if (IsPlaying()) {
    buffer_.Stop();
    Stop();
  }
  // Set before Start, because SetUp copies it into passesLeft_.
  passes_ = passes;
  Start(0, async, false);
  if (!async) return false;
  // Polls while the player's thread lives: a run that ends without playing ends the wait too.
  while (IsAlive() && Wait(0) == 0) {
    if (IsPlaying()) return true;
    if (Wait(kPollMilliseconds)) return false;
  }
  return false;
}

bool CWMAudioPlayer::StopPlayback() {
  const HRESULT result = buffer_.Stop();
  Stop();
  return SUCCEEDED(result);
}

// The fader is joined too, so that no fade touches the buffer while it goes.
void CWMAudioPlayer::CloseFile() {
  buffer_.Stop();
  // Stop comes before the guard below: Body keeps lock_ for the whole run, so taking the lock
  // first would block until the stream had played out.
  Stop();
  fader_.Stop();
  CriticalSectionGuard guard(lock_);
  ReleaseDevices();
  ResetEvents();
  Reset();
  outputFormat_ = kDefaultFormat;
}

bool CWMAudioPlayer::IsPlaying() {
  DWORD status = 0;
  return SUCCEEDED(buffer_.GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}

void CWMAudioPlayer::SetUp() {
  CriticalSectionGuard guard(lock_);
  if (reader_.IsEmpty() || buffer_.IsEmpty()) return;
  FillSilence(0, bufferSize_);
  writePos_ = 0;
  passesLeft_ = passes_;
  // Old signals go before the reader starts; a start or end left over from the last run would
  // otherwise be taken for this one's.
  ResetEvents();
  if (SUCCEEDED(reader_.Start())) WaitForStart();
}

void CWMAudioPlayer::WaitForStatus(HANDLE event) {
  // The event is tested before the failure, so a start already signalled counts even if the reader
  // failed right after it.
  while (WaitForSingleObject(event, 0) != WAIT_OBJECT_0)
    if (IsSet(failEvent_) || Wait(kPollMilliseconds)) Exit(0);
}

void CWMAudioPlayer::WaitForStart() {
  WaitForStatus(startingEvent_.Get());
  WaitForStatus(startedEvent_.Get());
}

// A failure status ends the stream as its end does: the reader has stopped.
int CWMAudioPlayer::Body() {
  CriticalSectionGuard guard(lock_);
  if (reader_.IsEmpty() || buffer_.IsEmpty()) return 0;
  bool restarted = true;
  for (;;) {
    const HANDLE endOrFailure[] = {endEvent_.Get(), failEvent_.Get()};
    // The endless wait can still be aborted, since Abort sets endEvent_; the Wait(0) below then
    // tells an abort from a real end.
    WaitForMultipleObjects(2, endOrFailure, FALSE, INFINITE);
    if (Wait(0)) Exit(0);
    if (IsSet(failEvent_)) break;
    // With passes_ 2 the first end leaves 1 and replays, the second leaves 0 and stops. For -1 the
    // count is not touched.
    if (passes_ != -1 && --passesLeft_ == 0) break;
    reader_.Seek(0);
    // failEvent_ is left out, so a failure reported in the meantime still ends the stream.
    for (CEventHolder* event : {&startingEvent_, &startedEvent_, &endEvent_}) ResetEvent(event->Get());
    restarted = SUCCEEDED(reader_.Start());
    if (!restarted) break;  // no end would ever come
    WaitForStart();
  }
  Drain();
  return restarted ? 1 : 0;
}

// Silence follows the last samples until a whole ring of it has been written: by
// then the last decoded sample has been played.
void CWMAudioPlayer::Drain() {
  DWORD total = 0;
  for (;;) {
    const DWORD start = GetTickCount();
    const DWORD free = FreeSpace();
    // Silence goes in by pieces of at least a second, which spares the buffer many tiny locks.
    if (free >= BytesPerSecond()) {
      const DWORD written = FillSilence(writePos_, free);
      writePos_ = (writePos_ + written) % bufferSize_;
      total += written;
      if (total > bufferSize_) return;
    }
    // Capped so that the unsigned subtraction below cannot wrap into a huge wait: 30 ms spent
    // leaves 220, and 400 ms leaves 0.
    const DWORD spent = std::min(GetTickCount() - start, kDrainStep);
    if (Wait(kDrainStep - spent)) Exit(0);
  }
}

void CWMAudioPlayer::Finish() {
  CriticalSectionGuard guard(lock_);
  buffer_.Stop();
  reader_.Stop();
}

bool CWMAudioPlayer::Abort() {
  // The abort is recorded before the event wakes Body, whose Wait(0) must already see it.
  const bool result = CScenario::Abort();
  SetEvent(endEvent_.Get());
  return result;
}

HRESULT CWMAudioPlayer::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (!(iid == IID_IWMAudioReadCallback)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IWMAudioReadCallback*>(this);
  AddRef();
  return S_OK;
}

ULONG CWMAudioPlayer::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
// Reaching zero deletes nothing; the player's lifetime belongs to its owner.
ULONG CWMAudioPlayer::Release() { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

HRESULT CWMAudioPlayer::OnStatus(WMT_STATUS status, HRESULT result, const BYTE*) {
  switch (status) {
    case WMT_ERROR:
    case WMT_FILE_UNREADABLE:
    case WMT_CODEC_MISSING:
      // Stored before the event is set, so that a thread woken by the failure finds its code.
      lastError_ = result;
      SetEvent(failEvent_.Get());
      break;
    case WMT_STARTING:
      SetEvent(startingEvent_.Get());
      break;
    case WMT_STARTED:
      SetEvent(startedEvent_.Get());
      break;
    case WMT_EOF:
      SetEvent(endEvent_.Get());
      break;
    default:
      break;
  }
  return 0;
}

// A block at the end of the file with at most one pass left starts the buffer at
// once; otherwise four seconds must be buffered first.
bool CWMAudioPlayer::ReachesEnd(DWORD time, DWORD size) const {
  const DWORD frames = size / outputFormat_.nBlockAlign;
  if (frames == 0) return false;
  // The cast turns the -1 of endless play into a huge number, so such a run always buffers the
  // full threshold first.
  return duration_ <= (time + 2 * frames - 1) / frames * frames && static_cast<DWORD>(passesLeft_) < 2;
}

// The reader's thread stays here until its block fits into the ring.
HRESULT CWMAudioPlayer::OnSample(const BYTE* data, DWORD size, DWORD time) {
  if (!data) return E_POINTER;
  if (size == 0) return E_INVALIDARG;
  if (buffer_.IsEmpty()) return E_UNEXPECTED;
  for (;;) {
    const DWORD free = std::min(FreeSpace(), size);
    DWORD written = 0;
    // A block of up to a second goes in whole or waits; a longer one may be split. Of 200000 bytes
    // with 180000 free, 180000 are written now and 20000 on a later turn.
    if (free >= std::min(BytesPerSecond(), size)) {
      written = WriteSamples(writePos_, data, free);
      writePos_ = (writePos_ + written) % bufferSize_;
    }
    DWORD status = 0;
    if (const HRESULT result = buffer_.GetStatus(&status); FAILED(result)) return result;
    if (!(status & DSBSTATUS_PLAYING)) {
      const DWORD threshold = ReachesEnd(time, size) ? 0 : kStartThresholdSeconds * BytesPerSecond();
      if (writePos_ > threshold) {
        // A stop that has just stopped the buffer must not see it started again.
        while (!IsRunning() || Wait(0))
          if (Wait(30)) return 0;
        if (const HRESULT result = buffer_.Play(0, 0, DSBPLAY_LOOPING); FAILED(result)) return result;
      }
    }
    if (written == size) break;
    data += written;
    size -= written;
    // Widened to 64 bits because written * 1000 overflows a DWORD above 4294967 bytes. The wait is
    // a quarter of the time just written, or 250 ms when nothing fitted.
    const DWORD milliseconds = written ? static_cast<DWORD>(std::uint64_t{written} * 1000 / BytesPerSecond()) : 1000;
    if (Wait(milliseconds / 4)) break;
  }
  lastSampleTime_ = time;
  return 0;
}

DWORD CWMAudioPlayer::FreeSpace() {
  DWORD status = 0;
  if (buffer_.IsEmpty() || FAILED(buffer_.GetStatus(&status))) return 0;
  // A stopped buffer counts as free from writePos_ to the ring's end.
  DWORD play = bufferSize_, write = 0;
  if ((status & DSBSTATUS_PLAYING) && FAILED(buffer_.GetCurrentPosition(&play, &write))) play = write = 0;
  if (play == 0) play = bufferSize_;
  // In a ring of 882000 with play at 300000 and write at 310000, writePos_ 100000 has 200000 free
  // up to the play cursor, and 700000 has 300000 + 882000 - 700000 = 482000 around the end.
  if (writePos_ < play) return play - writePos_;
  if (writePos_ >= write) return play + bufferSize_ - writePos_;
  return 0;  // writePos_ lies in what is about to be played
}

DWORD CWMAudioPlayer::WriteSamples(DWORD position, const BYTE* data, DWORD size) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  // A region that crosses the ring's end comes back in two parts: 8192 bytes at 880000 of 882000
  // give 2000 and 6192. On failure the 0 makes OnSample retry later.
  if (FAILED(buffer_.Lock(position, size, &part1, &bytes1, &part2, &bytes2, 0))) return 0;
  std::memcpy(part1, data, bytes1);
  if (part2) std::memcpy(part2, data + bytes1, bytes2);
  buffer_.Unlock(part1, bytes1, part2, bytes2);
  return size;
}

DWORD CWMAudioPlayer::FillSilence(DWORD position, DWORD size) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  if (FAILED(buffer_.Lock(position, size, &part1, &bytes1, &part2, &bytes2, 0))) return 0;
  // 8-bit PCM is unsigned with its middle at 128; 16-bit samples are signed, so their silence is
  // 0.
  const int silence = outputFormat_.wBitsPerSample == 8 ? 128 : 0;
  std::memset(part1, silence, bytes1);
  if (part2) std::memset(part2, silence, bytes2);
  buffer_.Unlock(part1, bytes1, part2, bytes2);
  return size;
}

}  // namespace VRN
