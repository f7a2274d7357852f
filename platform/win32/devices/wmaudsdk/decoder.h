// One WMA file decoded through FFmpeg into 16-bit stereo PCM at 44,100 Hz, block by
// block. Only the ASF container and the Windows Media Audio codecs are taken.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace devices::wmaudsdk {

class Decoder {
 public:
  enum class Opening { Opened, Unreadable, CodecMissing };
  enum class Step { Block, End, Failed };

  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder();

  Opening Open(const std::string& hostPath);
  // The length the file states, in output frames.
  DWORD DurationFrames() const { return durationFrames_; }
  // The next block (interleaved stereo samples, never empty), the end, or a failure.
  Step Next(std::vector<std::int16_t>& block);
  // Back to output frame `frame`.
  bool Seek(DWORD frame);

 private:
  Opening OpenDecoder();
  bool Convert(std::vector<std::int16_t>& block, const std::uint8_t** input, int frames);

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  bool draining_ = false;
  DWORD durationFrames_ = 0;
};

}  // namespace devices::wmaudsdk
