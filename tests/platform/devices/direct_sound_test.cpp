// DirectSound on the headless output, its clock stopped so that the tests move it:
// rings and cursors, Lock over the wrap, looping and one-shot play, volume as
// amplitude and the saturating mix.
#include "platform/win32/devices/dsound/direct_sound.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <vector>

#include "platform/backend/headless/headless.h"

namespace {

// A frame is 2 channels of 2 bytes, so 4 bytes, and 44100 frames a second make 176400 bytes. The
// tests use the 4 to turn frames into cursor positions.
constexpr WAVEFORMATEX kStereo{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};

class DirectSoundTest : public ::testing::Test {
 protected:
  // At rate 0 the output moves only when a test calls Advance, which makes cursors and recordings
  // exact. Taking the recording here drops whatever earlier tests left in it.
  void SetUp() override {
    Audio().SetClockRate(0);
    ASSERT_EQ(devices::dsound::DirectSoundCreate(nullptr, &sound_, nullptr), DS_OK);
    Audio().TakeRecording();
  }
  // Buffers are released before the object that created them. The headless audio is shared by the
  // whole process, so its clock is set going again for later tests.
  void TearDown() override {
    for (IDirectSoundBuffer* buffer : buffers_) buffer->Release();
    sound_->Release();
    Audio().SetClockRate(1);
  }

  static backend::headless::HeadlessAudio& Audio() { return backend::headless::Instance().Audio(); }

  // The buffer belongs to the fixture, which releases it in TearDown, so a test must not release
  // it as well. Volume control is requested because DirectSound allows SetVolume only on buffers
  // created with that flag.
  IDirectSoundBuffer* MakeBuffer(DWORD bytes, WAVEFORMATEX format = kStereo) {
    DSBUFFERDESC description{DSBUFFERDESC_SIZE, DSBCAPS_CTRLVOLUME, bytes, 0, &format};
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
    if (buffer) buffers_.push_back(buffer);
    return buffer;
  }

  // Fills the whole buffer with frames of one value on both channels.
  static void Fill(IDirectSoundBuffer* buffer, std::int16_t value) {
    void* part = nullptr;
    DWORD bytes = 0;
    // With DSBLOCK_ENTIREBUFFER the size argument is ignored, and a lock of the whole buffer from
    // offset 0 cannot wrap, so no second region is asked for.
    ASSERT_EQ(buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    std::vector<std::int16_t> samples(bytes / 2, value);
    std::memcpy(part, samples.data(), bytes);
    ASSERT_EQ(buffer->Unlock(part, bytes, nullptr, 0), DS_OK);
  }

  static DWORD PlayCursor(IDirectSoundBuffer* buffer) {
    DWORD play = 0, write = 0;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    return play;
  }

  IDirectSound* sound_ = nullptr;
  std::vector<IDirectSoundBuffer*> buffers_;
};

TEST_F(DirectSoundTest, CursorsAdvanceWithTheOutputAndWrapWhileLooping) {
  IDirectSoundBuffer* ring = MakeBuffer(4000);  // 1000 frames
  Audio().Advance(100);
  EXPECT_EQ(PlayCursor(ring), 0u);  // stopped buffers keep their place

  ASSERT_EQ(ring->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Audio().Advance(300);
  DWORD play = 0, write = 0;
  ASSERT_EQ(ring->GetCurrentPosition(&play, &write), DS_OK);
  // 300 frames of 4 bytes.
  EXPECT_EQ(play, 1200u);
  EXPECT_GT(write, play);  // the write cursor runs ahead of what is being played
  EXPECT_EQ(write % 4, 0u);

  Audio().Advance(800);
  // 300 and 800 frames make 1100, which is 100 past the end of the 1000-frame ring, so the cursor
  // stands at byte 400.
  EXPECT_EQ(PlayCursor(ring), 400u);
  DWORD status = 0;
  ASSERT_EQ(ring->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, static_cast<DWORD>(DSBSTATUS_PLAYING | DSBSTATUS_LOOPING));

  ASSERT_EQ(ring->Stop(), DS_OK);
  Audio().Advance(100);
  EXPECT_EQ(PlayCursor(ring), 400u);
  ASSERT_EQ(ring->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
}

TEST_F(DirectSoundTest, OneShotPlayEndsAtTheEndOfTheBuffer) {
  IDirectSoundBuffer* shot = MakeBuffer(400);
  Fill(shot, 1000);
  ASSERT_EQ(shot->Play(0, 0, 0), DS_OK);
  // The buffer holds 100 frames and the output runs for 150. That records 300 samples: the first
  // 200 come from the buffer, so index 199 is its last, and silence follows.
  Audio().Advance(150);
  // Starting from 1 proves that GetStatus really wrote the zero.
  DWORD status = 1;
  ASSERT_EQ(shot->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
  const std::vector<std::int16_t> recorded = Audio().TakeRecording();
  ASSERT_EQ(recorded.size(), 300u);
  EXPECT_EQ(recorded[199], 1000);
  EXPECT_EQ(recorded[200], 0);
}

TEST_F(DirectSoundTest, LockOverTheEndGivesTwoRegions) {
  IDirectSoundBuffer* ring = MakeBuffer(1000);
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  // From offset 800 only 200 bytes remain before the end, so the other 200 come from the start.
  // The second region therefore begins 800 bytes below the first in the same memory.
  ASSERT_EQ(ring->Lock(800, 400, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  EXPECT_EQ(bytes1, 200u);
  EXPECT_EQ(bytes2, 200u);
  EXPECT_EQ(static_cast<BYTE*>(part1) - static_cast<BYTE*>(part2), 800);
  EXPECT_EQ(ring->Unlock(part1, bytes1, part2, bytes2), DS_OK);

  ASSERT_EQ(ring->Lock(0, 400, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
  EXPECT_EQ(bytes1, 400u);
  EXPECT_EQ(bytes2, 0u);
  // part2 still held the pointer from the wrapped lock, so Lock must clear it when there is no
  // second region.
  EXPECT_EQ(part2, nullptr);
  EXPECT_EQ(ring->Unlock(part1, bytes1, nullptr, 0), DS_OK);

  struct Bad {
    DWORD offset, bytes;
  };
  // An offset at the very end, an empty range, and a range longer than the 1000-byte ring.
  for (const Bad bad : {Bad{1000, 4}, Bad{0, 0}, Bad{0, 1004}})
    EXPECT_EQ(ring->Lock(bad.offset, bad.bytes, &part1, &bytes1, &part2, &bytes2, 0), DSERR_INVALIDPARAM);
  // Pointers that did not come from this buffer are refused.
  std::int16_t elsewhere[4]{};
  EXPECT_EQ(ring->Unlock(elsewhere, sizeof elsewhere, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(ring->Unlock(part1, 2000, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, VolumeScalesTheAmplitude) {
  struct Case {
    LONG volume;
    int expected;  // of a full-scale sample of 16000
  };
  // Volume is in hundredths of a decibel, so the factor is 10 to the power volume / 2000: -602
  // gives about 0.5 and 8000, -2000 gives 0.1 and 1600, and -10000 gives 0.00001, which leaves
  // 0.16 and rounds to silence.
  for (const Case c : {Case{0, 16000}, Case{-602, 8000}, Case{-2000, 1600}, Case{-10000, 0}}) {
    IDirectSoundBuffer* buffer = MakeBuffer(400);
    Fill(buffer, 16000);
    ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
    LONG volume = 1;
    ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, c.volume);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Audio().Advance(10);
    const std::vector<std::int16_t> recorded = Audio().TakeRecording();
    EXPECT_NEAR(recorded.at(0), c.expected, 16) << c.volume;
    // Only 10 of the 100 frames have played. Without the stop, the rest would mix into the next
    // volume's recording.
    buffer->Stop();
  }
  IDirectSoundBuffer* buffer = MakeBuffer(400);
  EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
}

// One voice is added or removed between single frames, so each pair of recorded samples is one
// mix: 30000, then 30000 - 31000 = -1000, then 29000 with louder, then louder alone. The sum must
// be clamped only at the end: clamping loud plus louder to 32767 first would give 1767 instead of
// 29000. The mono buffer is heard on both channels.
TEST_F(DirectSoundTest, BuffersAddUpAndSaturate) {
  IDirectSoundBuffer* loud = MakeBuffer(400);
  IDirectSoundBuffer* louder = MakeBuffer(400);
  WAVEFORMATEX mono{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
  IDirectSoundBuffer* low = MakeBuffer(200, mono);
  Fill(loud, 30000);
  Fill(louder, 30000);
  Fill(low, -31000);
  loud->Play(0, 0, 0);
  Audio().Advance(1);
  low->Play(0, 0, 0);
  Audio().Advance(1);
  louder->Play(0, 0, 0);
  Audio().Advance(1);
  loud->Stop();
  low->Stop();
  Audio().Advance(1);
  const std::vector<std::int16_t> recorded = Audio().TakeRecording();
  ASSERT_EQ(recorded.size(), 8u);
  const std::int16_t expected[] = {30000, 30000, -1000, -1000, 29000, 29000, 30000, 30000};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(recorded[i], expected[i]) << i;

  low->Play(0, 0, 0);
  low->Play(0, 0, 0);
  IDirectSoundBuffer* lower = MakeBuffer(200, mono);
  Fill(lower, -31000);
  lower->Play(0, 0, 0);
  // Left playing, louder would bring the sum of -62000 up to -32000, which fits in 16 bits and
  // would not show the clamp at -32768.
  louder->Stop();
  Audio().Advance(1);
  EXPECT_EQ(Audio().TakeRecording().at(0), -32768);
}

// The description points at the local format, so assigning to that variable changes what the next
// call asks for. The cases vary the sample rate, the sample size, the format tag and the byte
// count, and a refusal must leave the buffer pointer null.
TEST_F(DirectSoundTest, RefusesWhatItCannotPlay) {
  WAVEFORMATEX format = kStereo;
  DSBUFFERDESC description{DSBUFFERDESC_SIZE, 0, 4000, 0, &format};
  IDirectSoundBuffer* buffer = nullptr;
  struct Case {
    WAVEFORMATEX format;
    DWORD bytes;
    HRESULT expected;
  };
  const Case cases[] = {
      {{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0}, 4000, DSERR_BADFORMAT},
      {{WAVE_FORMAT_PCM, 2, 44100, 88200, 2, 8, 0}, 4000, DSERR_BADFORMAT},
      {{2, 2, 44100, 176400, 4, 16, 0}, 4000, DSERR_BADFORMAT},
      {kStereo, 0, DSERR_INVALIDPARAM},
      {kStereo, 0x10000000, DSERR_INVALIDPARAM},
  };
  for (const Case& c : cases) {
    format = c.format;
    description.dwBufferBytes = c.bytes;
    EXPECT_EQ(sound_->CreateSoundBuffer(&description, &buffer, nullptr), c.expected);
    EXPECT_EQ(buffer, nullptr);
  }
  EXPECT_EQ(sound_->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, PrimaryBufferTakesTheFormatAndPlaysLooping) {
  DSBUFFERDESC description{DSBUFFERDESC_SIZE, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  IDirectSoundBuffer* primary = nullptr;
  // DirectSound lets a program set the primary buffer's format only from the priority level up, so
  // this comes before SetFormat.
  ASSERT_EQ(sound_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  ASSERT_EQ(sound_->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
  buffers_.push_back(primary);
  EXPECT_EQ(primary->SetFormat(&kStereo), DS_OK);
  // A block of 3 bytes contradicts 2 channels of 16 bits, which need 4.
  const WAVEFORMATEX odd{WAVE_FORMAT_PCM, 2, 44100, 176400, 3, 16, 0};
  EXPECT_EQ(primary->SetFormat(&odd), DSERR_BADFORMAT);
  // The primary buffer accepts only looping play, so the same call succeeds once the flag is
  // given.
  EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD status = 0;
  ASSERT_EQ(primary->GetStatus(&status), DS_OK);
  EXPECT_TRUE(status & DSBSTATUS_PLAYING);
  void* part = nullptr;
  DWORD bytes = 0;
  EXPECT_EQ(primary->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
}

}  // namespace
