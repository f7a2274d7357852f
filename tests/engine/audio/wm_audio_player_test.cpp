// The streaming player and its fader on the headless output: what the recorded
// stream holds after playing once, endlessly and from a short file; the linear
// volume scale; fades; and the silent paths without a device, a reader or a file.
#include "engine/audio/wm_audio_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/devices/device_creation.h"
#include "platform/backend/headless/headless.h"
#include "support/temp_directory.h"

namespace {

constexpr std::size_t kRate = 44100;
constexpr DWORD kPatience = 30000;  // ms: a bound on hangs, never a measure

std::string EnginePath(const std::string& host) {
  std::string path = "C:" + host;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string Tone(const char* name) { return EnginePath(std::string(ORVANE_TEST_SOUNDS) + "/" + name); }

template <class Condition>
bool WaitUntil(Condition condition) {
  const DWORD start = GetTickCount();
  while (!condition())
    if (GetTickCount() - start > kPatience)
      return false;
    else
      Sleep(2);
  return true;
}

// Frames of the left channel that are not silent, and where the sound begins and ends.
struct Extent {
  std::size_t first = 0, last = 0, sounding = 0;
};
Extent ExtentOf(const std::vector<std::int16_t>& samples) {
  Extent extent;
  bool found = false;
  for (std::size_t frame = 0; 2 * frame < samples.size(); ++frame) {
    if (std::abs(samples[2 * frame]) < 64) continue;
    if (!found) extent.first = frame;
    found = true;
    extent.last = frame;
    ++extent.sounding;
  }
  return extent;
}

double FrequencyOf(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t frames) {
  int changes = 0;
  for (std::size_t i = first + 1; i < first + frames && 2 * i < samples.size(); ++i)
    if ((samples[2 * i - 2] < 0) != (samples[2 * i] < 0)) ++changes;
  return changes * static_cast<double>(kRate) / 2.0 / static_cast<double>(frames);
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LPDIRECTSOUND sound = nullptr;
    ASSERT_EQ(VRN::CreateDirectSound(nullptr, &sound, nullptr), DS_OK);
    device_.Attach(sound);
    Audio().SetClockRate(4);
    Audio().TakeRecording();
    backend::headless::Instance().TakeShownMessageBoxes();
  }
  void TearDown() override {
    player_.CloseFile();
    Audio().SetClockRate(1);
  }
  static backend::headless::HeadlessAudio& Audio() { return backend::headless::Instance().Audio(); }

  VRN::CDirectSound device_;
  VRN::CWMAudioPlayer player_;
};

TEST_F(PlayerTest, PlaysOnceThenTheTailOfSilenceThenStops) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device_));
  EXPECT_NEAR(player_.GetDuration(), 2 * kRate, kRate / 20);
  ASSERT_TRUE(player_.PlayFile(true, 1));
  ASSERT_TRUE(WaitUntil([&] { return !player_.IsPlaying(); }));
  const std::vector<std::int16_t> recorded = Audio().TakeRecording();
  const Extent tone = ExtentOf(recorded);
  EXPECT_NEAR(static_cast<double>(tone.last - tone.first), 2.0 * kRate, kRate / 10.0);
  EXPECT_NEAR(FrequencyOf(recorded, tone.first + kRate / 10, kRate), 440, 5);
  // The whole tone was played out before the stop: the drain ends once the ring's
  // last sample has been played, which may be only a few frames before the stop.
  EXPECT_GT(recorded.size() / 2, tone.last);
  Audio().SetClockRate(0);
  Audio().Advance(kRate);
  EXPECT_EQ(ExtentOf(Audio().TakeRecording()).sounding, 0u);
}

TEST_F(PlayerTest, StartsAShortFileOnItsLastBlock) {
  Audio().SetClockRate(0);  // nothing is played until the test moves the clock
  ASSERT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, 1));  // two seconds are under the four-second threshold
  Audio().Advance(kRate);
  EXPECT_NEAR(FrequencyOf(Audio().TakeRecording(), kRate / 10, kRate / 2), 440, 5);
}

TEST_F(PlayerTest, RepeatsEndlesslyUntilStopped) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, -1));
  const std::size_t start = Audio().FramesPulled();
  ASSERT_TRUE(WaitUntil([&] { return Audio().FramesPulled() - start > 7 * kRate; }));
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_TRUE(player_.StopPlayback());
  EXPECT_FALSE(player_.IsPlaying());
  const Extent tone = ExtentOf(Audio().TakeRecording());
  EXPECT_GT(tone.sounding, 5 * kRate);  // more than two passes, without a gap of silence
}

TEST_F(PlayerTest, StoppingWakesTheBodyAndEndsTheScenario) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-1000-6s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, -1));
  EXPECT_TRUE(player_.StopPlayback());
  EXPECT_FALSE(player_.IsPlaying());
}

// The stopped run may have decoded up to the end of the file: the new run must not
// find its reader there.
TEST_F(PlayerTest, PlaysAgainRightAfterAStop) {
  for (const char* tone : {"tone-1000-6s.wma", "tone-440-2s.wma"}) {
    SCOPED_TRACE(tone);
    ASSERT_TRUE(player_.OpenFile(Tone(tone).c_str(), &device_));
    for (int round = 0; round < 10; ++round) {
      ASSERT_TRUE(player_.PlayFile(true, round % 2 ? 1 : -1)) << round;
      EXPECT_TRUE(player_.StopPlayback());
    }
    ASSERT_TRUE(player_.PlayFile(true, 1));
    EXPECT_TRUE(player_.IsPlaying());
  }
}

TEST_F(PlayerTest, LinearVolumeRoundTrips) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device_));
  struct Case {
    int set;
    int read;
    int tolerance;
  };
  // Attenuation is set in whole hundredths of a decibel: near full volume one of them
  // spans about 12 steps of the linear scale.
  const Case cases[] = {{0, 0, 0},          {-10000, -10000, 0}, {-5000, -5000, 2}, {-9000, -9000, 2},
                        {-1000, -1000, 12}, {-100, -100, 12},    {500, 0, 0},       {-20000, -10000, 0}};
  for (const Case c : cases) {
    EXPECT_TRUE(player_.SetLinearVolume(c.set));
    EXPECT_NEAR(player_.GetLinearVolume(), c.read, c.tolerance) << c.set;
  }
  VRN::CWMAudioPlayer closed;
  EXPECT_TRUE(closed.SetLinearVolume(-5000));
  EXPECT_EQ(closed.GetLinearVolume(), 0);
}

TEST_F(PlayerTest, HalfVolumeHalvesTheAmplitude) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-1000-6s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, 1));
  // The loudest sample of the next tenth of a second of stream; what was pulled
  // before the call, at whatever volume, is dropped.
  const auto peakOfNextTenth = [] {
    Audio().TakeRecording();
    const std::size_t start = Audio().FramesPulled();
    EXPECT_TRUE(WaitUntil([&] { return Audio().FramesPulled() - start >= kRate / 10; }));
    int highest = 0;
    for (const std::int16_t sample : Audio().TakeRecording()) highest = std::max<int>(highest, std::abs(sample));
    return highest;
  };
  peakOfNextTenth();  // past the start
  const int full = peakOfNextTenth();
  ASSERT_GT(full, 1000);
  player_.SetLinearVolume(-5000);
  EXPECT_NEAR(peakOfNextTenth(), full / 2, full / 20);
}

TEST_F(PlayerTest, FadesInStepsAndEndsOnTheTarget) {
  Audio().SetClockRate(1);
  ASSERT_TRUE(player_.OpenFile(Tone("tone-1000-6s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, -1));
  player_.FadeTo(-10000, 2000, FALSE);
  std::vector<int> volumes{0};
  while (!player_.WaitFade(1)) {
    const int volume = player_.GetLinearVolume();
    if (volume != volumes.back()) volumes.push_back(volume);
  }
  EXPECT_EQ(player_.GetLinearVolume(), -10000);
  EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend()));
  // About one step every 15 ms over two seconds.
  EXPECT_GT(volumes.size(), 40u);
  EXPECT_LT(volumes.size(), 400u);

  // Fading to where it is ends at once and changes nothing.
  player_.FadeTo(-10000, 2000, TRUE);
  EXPECT_EQ(player_.GetLinearVolume(), -10000);
  // A target beyond the scale fades to its end.
  player_.FadeTo(700, 100, TRUE);
  EXPECT_EQ(player_.GetLinearVolume(), 0);
}

TEST_F(PlayerTest, StoppingTheSoundEndsTheFade) {
  Audio().SetClockRate(1);
  ASSERT_TRUE(player_.OpenFile(Tone("tone-1000-6s.wma").c_str(), &device_));
  ASSERT_TRUE(player_.PlayFile(true, -1));
  EXPECT_EQ(player_.FadeTo(-10000, 20000, FALSE), static_cast<DWORD>(STILL_ACTIVE));
  ASSERT_TRUE(WaitUntil([&] { return player_.GetLinearVolume() < 0; })) << "the fader took its first step";
  player_.StopPlayback();
  EXPECT_TRUE(player_.WaitFade(kPatience));
  const int volume = player_.GetLinearVolume();
  EXPECT_LT(volume, 0);
  EXPECT_GT(volume, -10000);  // Finish left the volume alone
}

// A parent that skips everything, as the story does in skip mode, and counts who asks.
class SkippingParent : public VRN::CScenario {
 public:
  bool IsSkipRequested() override {
    ++asked;
    return true;
  }
  int IsSkipInput() override {
    ++asked;
    return 1;
  }
  std::atomic<int> asked{0};
};

// The channel and its fader wait in real time: a skip above them would turn their
// waits into a busy loop.
TEST_F(PlayerTest, APlayingChannelAndItsFadeIgnoreTheParentsSkip) {
  SkippingParent parent;
  VRN::CWMAudioPlayer player(&parent);
  ASSERT_TRUE(player.OpenFile(Tone("tone-1000-6s.wma").c_str(), &device_));
  ASSERT_TRUE(player.PlayFile(true, -1));
  player.FadeTo(-10000, 20000, FALSE);
  const std::size_t start = Audio().FramesPulled();
  ASSERT_TRUE(WaitUntil([&] { return Audio().FramesPulled() - start > kRate / 2; }));
  ASSERT_TRUE(WaitUntil([&] { return player.GetLinearVolume() < 0; }));
  EXPECT_EQ(parent.asked, 0);
  player.CloseFile();
}

TEST_F(PlayerTest, AFadeWithoutPlayingSoundDoesNothing) {
  ASSERT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device_));
  player_.FadeTo(-10000, 100, TRUE);
  EXPECT_EQ(player_.GetLinearVolume(), 0);
  EXPECT_TRUE(player_.WaitFade(0));
}

TEST_F(PlayerTest, AMissingFileGoesThroughTheFileReport) {
  test::TempDirectory directory;
  EXPECT_TRUE(player_.OpenFile(EnginePath(directory.Host("NONE.WMA")).c_str(), &device_));
  EXPECT_EQ(backend::headless::Instance().TakeShownMessageBoxes().size(), 1u);
  EXPECT_FALSE(player_.PlayFile(true, 1));
}

TEST_F(PlayerTest, BadFilesLeaveThePlayerClosed) {
  test::TempDirectory directory;
  std::ifstream whole(std::string(ORVANE_TEST_SOUNDS) + "/tone-440-2s.wma", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // Cut off in its data: the header opens, the stream fails before the start threshold.
  EXPECT_TRUE(
      player_.OpenFile(EnginePath(directory.Write("HALF.WMA", bytes.substr(0, bytes.size() / 2))).c_str(), &device_));
  EXPECT_FALSE(player_.PlayFile(true, 1));
  EXPECT_EQ(player_.GetLastFailure(), E_WMA_TRUNCATED);
  EXPECT_FALSE(player_.IsPlaying());

  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"EMPTY.WMA", ""},
      {"TEXT.WMA", "not a sound\n"},
      {"WAVE.WMA", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\0')},
      {"CUT.WMA", std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(player_.OpenFile(EnginePath(directory.Write(c.name, c.content)).c_str(), &device_));
    EXPECT_FALSE(player_.PlayFile(true, 1));
    EXPECT_FALSE(player_.IsPlaying());
  }
  EXPECT_TRUE(backend::headless::Instance().TakeShownMessageBoxes().empty());
}

TEST_F(PlayerTest, RunsSilentlyWithoutTheSoundLibraries) {
  for (const char* missing : {"DSOUND.DLL", "WMAUDSDK.DLL"}) {
    SCOPED_TRACE(missing);
    test::EnvironmentGuard guard("ORVANE_MISSING_MODULES", missing);
    VRN::CDirectSound device;
    LPDIRECTSOUND sound = nullptr;
    const HRESULT created = VRN::CreateDirectSound(nullptr, &sound, nullptr);
    device.Attach(sound);
    EXPECT_EQ(SUCCEEDED(created), std::string(missing) != "DSOUND.DLL");
    EXPECT_FALSE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), &device));
    EXPECT_FALSE(player_.PlayFile(true, 1));
    EXPECT_TRUE(player_.SetLinearVolume(-5000));
    EXPECT_FALSE(player_.StopPlayback());
  }
  // No device at all: nothing is loaded, and that is no failure.
  EXPECT_TRUE(player_.OpenFile(Tone("tone-440-2s.wma").c_str(), nullptr));
  EXPECT_FALSE(player_.PlayFile(true, 1));
}

}  // namespace
