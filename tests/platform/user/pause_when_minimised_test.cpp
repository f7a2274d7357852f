// The reader's PauseWhenMinimised preference: the sound output pulls nothing
// while the program's window is minimised by the desktop, so every sound holds
// its place, and goes on when the window is restored.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless.h"
#include "recording_window.h"
#include "support/temp_directory.h"

namespace {

using testing_support::Pump;
using testing_support::RecordingClass;

class CountingSource final : public backend::AudioSource {
 public:
  void Mix(std::int16_t* samples, std::size_t frames) override {
    for (std::size_t i = 0; i < frames * backend::kAudioChannels; ++i) samples[i] = static_cast<std::int16_t>(next_++);
  }

 private:
  int next_ = 0;
};

struct PauseCase {
  const char* label;
  const char* registry;
  bool pauses;
};

class PauseWhenMinimised : public ::testing::TestWithParam<PauseCase> {
 protected:
  void SetUp() override {
    Audio().SetClockRate(0);
    Audio().Open(&source);
    Audio().TakeRecording();
  }
  void TearDown() override {
    Audio().Pause(false);
    Audio().Close();
    Audio().SetClockRate(1);
  }
  static backend::headless::HeadlessAudio& Audio() { return backend::headless::Instance().Audio(); }
  // Frames the output pulls when asked for 100.
  static std::size_t Pulled() {
    const std::size_t before = Audio().FramesPulled();
    Audio().Advance(100);
    return Audio().FramesPulled() - before;
  }

  test::TempDirectory dir;
  test::EnvironmentGuard config{"XDG_CONFIG_HOME", dir.Host()};
  CountingSource source;
};

TEST_P(PauseWhenMinimised, SoundHoldsWhileTheWindowIsDown) {
  const PauseCase& c = GetParam();
  if (*c.registry) dir.Write("orvane/registry", c.registry);
  RecordingClass windows;
  const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW);
  ShowWindow(frame, SW_SHOW);
  EXPECT_EQ(Pulled(), 100u);

  // As the desktop's minimise and restore reach the window.
  PostMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  ASSERT_TRUE(IsIconic(frame));
  EXPECT_EQ(Pulled(), c.pauses ? 0u : 100u);

  PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  ASSERT_FALSE(IsIconic(frame));
  EXPECT_EQ(Pulled(), 100u);
  // The stream goes on where it stopped: nothing was mixed and dropped meanwhile.
  const std::vector<std::int16_t> heard = Audio().TakeRecording();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), static_cast<std::int16_t>(heard.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Preference, PauseWhenMinimised,
    ::testing::Values(
        PauseCase{"On", "[HKEY_CURRENT_USER\\Software\\Orvane]\n\"PauseWhenMinimised\"=dword:00000001\n", true},
        PauseCase{"Off", "[HKEY_CURRENT_USER\\Software\\Orvane]\n\"PauseWhenMinimised\"=dword:00000000\n", false},
        PauseCase{"MissingIsOff", "", false},
        PauseCase{"OtherNumberIsOff", "[HKEY_CURRENT_USER\\Software\\Orvane]\n\"PauseWhenMinimised\"=dword:00000002\n",
                  false},
        PauseCase{"StringIsOff", "[HKEY_CURRENT_USER\\Software\\Orvane]\n\"PauseWhenMinimised\"=\"1\"\n", false},
        PauseCase{"OtherKeyIsOff", "[HKEY_CURRENT_USER\\Software\\Other]\n\"PauseWhenMinimised\"=dword:00000001\n",
                  false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
