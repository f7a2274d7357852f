// The WMA reader on FFmpeg: its format and duration, the blocks and statuses it
// hands the callback from its own thread, holding back, stopping, replaying, starting
// again after a stop, and files it cannot read.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/devices/test_sounds.h"
#include "platform/win32/devices/wmaudsdk/audio_reader.h"
#include "support/temp_directory.h"

namespace {

using devices::wmaudsdk::WMAudioCreateReader;

// One generated file with the length and pitch its decoded sound must show.
struct Tone {
  const char* file;
  double seconds;
  double frequency;
};

// Holds one reader and the callback it reports to. TearDown releases the reader before the members
// are destroyed, so the callback outlives it.
class WmaReaderTest : public ::testing::TestWithParam<Tone> {
 protected:
  // Returns null if creation failed, which lets a test stop with ASSERT_TRUE instead of calling
  // through a null reader.
  IWMAudioReader* Open(const std::string& hostPath) {
    const std::u16string path = test::SoundPath(hostPath);
    EXPECT_EQ(WMAudioCreateReader(path.c_str(), &callback_, &reader_, nullptr), S_OK);
    return reader_;
  }
  void TearDown() override {
    if (reader_) reader_->Release();
  }
  DWORD Duration() {
    WMT_ATTR_DATATYPE type{};
    DWORD duration = 0;
    // Passed in as the room in the buffer and read back as the size of the value, which must be
    // the four bytes of a DWORD.
    WORD length = sizeof duration;
    EXPECT_EQ(reader_->GetAttributeByName(u"Duration", &type, reinterpret_cast<BYTE*>(&duration), &length), S_OK);
    EXPECT_EQ(type, WMT_TYPE_DWORD);
    EXPECT_EQ(length, 4);
    return duration;
  }

  test::RecordingCallback callback_;
  IWMAudioReader* reader_ = nullptr;
};

TEST_P(WmaReaderTest, DecodesTheWholeToneOnItsOwnThread) {
  const Tone tone = GetParam();
  ASSERT_TRUE(Open(test::TestSound(tone.file)));
  WAVEFORMATEX format{};
  ASSERT_EQ(reader_->GetOutputFormat(&format, sizeof format), S_OK);
  EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 44100u);
  EXPECT_EQ(format.nBlockAlign, 4);
  EXPECT_EQ(format.wBitsPerSample, 16);
  const DWORD duration = Duration();
  // The duration counts frames, not milliseconds: two seconds are 88200, give or take 2205.
  EXPECT_NEAR(duration, tone.seconds * 44100, 44100 * 0.05);

  ASSERT_EQ(reader_->Start(), S_OK);
  ASSERT_TRUE(callback_.WaitForEnd());
  // Comparing the whole list also catches a repeated status or an extra one in between.
  ASSERT_EQ(callback_.statuses, (std::vector<WMT_STATUS>{WMT_STARTING, WMT_STARTED, WMT_EOF}));
  const std::size_t frames = callback_.samples.size() / 2;
  EXPECT_NEAR(static_cast<double>(frames), tone.seconds * 44100, 44100 * 0.1);
  // Skips the first tenth of a second and measures one full second, so the count of sign changes
  // maps straight to hertz. For 440 Hz the tolerance is 4.4 Hz.
  EXPECT_NEAR(test::FrequencyOf(callback_.samples, 4410, 44100), tone.frequency, tone.frequency * 0.01);
  // Times count frames; the last block ends at the stated duration.
  for (std::size_t i = 1; i + 1 < callback_.times.size(); ++i)
    EXPECT_EQ(callback_.times[i], callback_.times[i - 1] + callback_.sizes[i - 1] / 4);
  // A block's byte size divided by the 4-byte frame gives its frames. The last block may run past
  // the stated duration but must not fall short of it.
  EXPECT_GE(callback_.times.back() + callback_.sizes.back() / 4, duration);
}

TEST_P(WmaReaderTest, SeekToZeroAndStartReplays) {
  ASSERT_TRUE(Open(test::TestSound(GetParam().file)));
  ASSERT_EQ(reader_->Start(), S_OK);
  ASSERT_TRUE(callback_.WaitForEnd());
  // Copied before Clear empties the recording, as the length of the second run is compared with
  // it.
  const std::vector<std::int16_t> first = callback_.samples;
  callback_.Clear();
  ASSERT_EQ(reader_->Seek(0), S_OK);
  ASSERT_EQ(reader_->Start(), S_OK);
  ASSERT_TRUE(callback_.WaitForEnd());
  EXPECT_EQ(callback_.statuses.back(), WMT_EOF);
  EXPECT_EQ(callback_.times.front(), 0u);
  // Counts samples of both channels, so this asks for at least half a second of sound.
  ASSERT_GE(callback_.samples.size(), 44100u);
  EXPECT_NEAR(static_cast<double>(callback_.samples.size()), static_cast<double>(first.size()), 44100.0 * 0.05);
}

// A stopped run leaves the decoder ahead of what it delivered, even at the end of
// the stream: the next Start must still play the whole file from its beginning.
TEST_P(WmaReaderTest, AStartAfterAStopPlaysFromTheBeginning) {
  ASSERT_TRUE(Open(test::TestSound(GetParam().file)));
  ASSERT_EQ(reader_->Start(), S_OK);
  ASSERT_TRUE(callback_.WaitForEnd());
  // The first complete run sets the exact sample count that each later full run must reproduce.
  const std::size_t whole = callback_.samples.size();
  ASSERT_EQ(reader_->Stop(), S_OK);
  // The first pass stops after at least three blocks have arrived, the second after the end
  // status; each is followed by a full run.
  for (const bool untilTheEnd : {false, true}) {
    SCOPED_TRACE(untilTheEnd ? "stopped after the end" : "stopped in the middle");
    callback_.Clear();
    ASSERT_EQ(reader_->Start(), S_OK);
    ASSERT_TRUE(untilTheEnd ? callback_.WaitForEnd() : callback_.WaitForBlocks(3));
    ASSERT_EQ(reader_->Stop(), S_OK);
    // Without this, the end status of the stopped run could satisfy the next WaitForEnd at once,
    // and its blocks would be counted into the new run.
    callback_.Clear();
    ASSERT_EQ(reader_->Start(), S_OK);
    ASSERT_TRUE(callback_.WaitForEnd());
    EXPECT_EQ(callback_.statuses, (std::vector<WMT_STATUS>{WMT_STARTING, WMT_STARTED, WMT_EOF}));
    ASSERT_FALSE(callback_.times.empty());
    EXPECT_EQ(callback_.times.front(), 0u);
    EXPECT_EQ(callback_.samples.size(), whole);
    ASSERT_EQ(reader_->Stop(), S_OK);
  }
}

INSTANTIATE_TEST_SUITE_P(Tones, WmaReaderTest,
                         ::testing::Values(Tone{"tone-440-2s.wma", 2, 440}, Tone{"tone-1000-6s.wma", 6, 1000}),
                         [](const ::testing::TestParamInfo<Tone>& info) {
                           // Gives test names such as Hz440; the integer cast keeps out the
                           // decimal point, which a test name may not contain.
                           return "Hz" + std::to_string(static_cast<int>(info.param.frequency));
                         });

TEST(WmaReader, ANotificationHeldBackHoldsTheReaderBack) {
  test::RecordingCallback callback;
  IWMAudioReader* reader = nullptr;
  const std::u16string path = test::SoundPath(test::TestSound("tone-1000-6s.wma"));
  ASSERT_EQ(WMAudioCreateReader(path.c_str(), &callback, &reader, nullptr), S_OK);
  // Set before Start, so that the very first block is already held inside OnSample.
  callback.Hold(true);
  ASSERT_EQ(reader->Start(), S_OK);
  ASSERT_TRUE(callback.WaitForBlocks(1));
  Sleep(50);
  // OnSample records a block before it waits, so the first one is visible while the reader's
  // thread is still inside the callback. A second block here would mean the reader had gone on
  // without the callback returning.
  EXPECT_EQ(callback.Blocks(), 1u);
  // Let blocks through one at a time until Stop has taken effect: the reader can
  // never run ahead to the end of the stream, whatever the scheduling.
  for (std::size_t block = 2; block <= 3; ++block) {
    callback.Permit();
    ASSERT_TRUE(callback.WaitForBlocks(block));
  }
  // Stop runs on a thread of its own because it waits for the reader's thread, which may be
  // sitting in OnSample until this thread grants a permit. Calling it directly here could block
  // both.
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    EXPECT_EQ(reader->Stop(), S_OK);
    stopped = true;
  });
  std::size_t expected = callback.Blocks();
  while (!stopped) {
    // A new permit is given only once the block for the previous one has arrived, so at most one
    // is outstanding. From three blocks, the first permit raises expected to 4, and the next waits
    // for the fourth block.
    if (callback.Blocks() == expected) {
      callback.Permit();
      ++expected;
    }
    Sleep(1);
  }
  stopper.join();
  // Stop returns with the thread gone: nothing follows it.
  const std::size_t blocks = callback.Blocks();
  Sleep(20);
  EXPECT_EQ(callback.Blocks(), blocks);
  // The six-second tone was cut short, so the end of the stream must not have been reported.
  EXPECT_NE(callback.statuses.back(), WMT_EOF);
  reader->Release();
}

TEST(WmaReader, AnswersOnlyItsAttributeAndAFullFormatRecord) {
  test::RecordingCallback callback;
  IWMAudioReader* reader = nullptr;
  const std::u16string path = test::SoundPath(test::TestSound("tone-440-2s.wma"));
  ASSERT_EQ(WMAudioCreateReader(path.c_str(), &callback, &reader, nullptr), S_OK);
  WMT_ATTR_DATATYPE type{};
  BYTE value[4];
  // Two bytes cannot hold the DWORD duration, so the call must refuse instead of writing a part of
  // it.
  WORD length = 2;
  EXPECT_EQ(reader->GetAttributeByName(u"Duration", &type, value, &length), E_WMA_BUFFER_TOO_SMALL);
  length = 4;
  EXPECT_EQ(reader->GetAttributeByName(u"Title", &type, value, &length), E_WMA_ATTRIBUTE_NOT_FOUND);
  WAVEFORMATEX format{};
  // WAVEFORMATEX takes 18 bytes; 16 leave out its last field, cbSize.
  EXPECT_EQ(reader->GetOutputFormat(&format, 16), E_WMA_BUFFER_TOO_SMALL);
  reader->Release();  // never started: nothing to join
  EXPECT_TRUE(callback.statuses.empty());
}

// Whatever the bytes, the reader ends with a status: a refusal at creation, a
// failure, or the end of a stream it could partly read.
TEST(WmaReader, BadFilesEndWithAStatus) {
  test::TempDirectory directory;
  std::ifstream whole(test::TestSound("tone-440-2s.wma"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string content;
  };
  // Covers an empty file, a valid file cut at three lengths, and two other kinds of content. The
  // RIFF text is built with an explicit length because it contains null bytes that would otherwise
  // end it early.
  const Case cases[] = {
      {"empty.wma", ""},
      {"header.wma", bytes.substr(0, 100)},
      {"half.wma", bytes.substr(0, bytes.size() / 2)},
      {"headers-only.wma", bytes.substr(0, 5000)},
      {"riff.wma", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\0')},
      {"text.wma", "not a sound at all\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingCallback callback;
    IWMAudioReader* reader = nullptr;
    const std::u16string path = test::SoundPath(directory.Write(c.name, c.content));
    const HRESULT created = WMAudioCreateReader(path.c_str(), &callback, &reader, nullptr);
    // A refusal must leave no reader to release and must report exactly one status before the call
    // returns.
    if (FAILED(created)) {
      EXPECT_EQ(reader, nullptr);
      ASSERT_EQ(callback.statuses.size(), 1u);
      EXPECT_TRUE(callback.statuses[0] == WMT_FILE_UNREADABLE || callback.statuses[0] == WMT_CODEC_MISSING);
      continue;
    }
    // Once creation has succeeded, damage further into the file shows up as a status during the
    // run, not as a failed Start.
    ASSERT_EQ(reader->Start(), S_OK);
    EXPECT_TRUE(callback.WaitForEnd());
    EXPECT_TRUE(callback.statuses.back() == WMT_ERROR || callback.statuses.back() == WMT_EOF);
    reader->Release();
  }
  test::RecordingCallback callback;
  IWMAudioReader* reader = nullptr;
  EXPECT_EQ(WMAudioCreateReader(test::SoundPath(directory.Host("missing.wma")).c_str(), &callback, &reader, nullptr),
            E_WMA_UNREADABLE_FILE);
  // A missing file is reported twice over: by the return value and through the callback.
  EXPECT_EQ(callback.statuses, std::vector<WMT_STATUS>{WMT_FILE_UNREADABLE});
  EXPECT_EQ(WMAudioCreateReader(nullptr, &callback, &reader, nullptr), E_INVALIDARG);
}

}  // namespace
