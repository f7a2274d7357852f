/*
 * Pulls compressed packets from an ASF file through FFmpeg's demuxer, decoder and resampler, and
 * gives out interleaved 16-bit stereo samples. Open must succeed before Next or Seek, since both
 * use the contexts it builds. Next asks the decoder for a frame first and reads a packet only when
 * the decoder wants more input, so one call may consume several packets. At the end of the file
 * draining_ records that the decoder has been told no more input comes; Seek clears it together
 * with whatever the decoder and resampler still hold.
 */
#include "platform/win32/devices/wmaudsdk/decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <limits>

#include "platform/backend/audio.h"

namespace devices::wmaudsdk {
namespace {

bool IsWindowsMediaAudio(AVCodecID codec) {
  return codec == AV_CODEC_ID_WMAV1 || codec == AV_CODEC_ID_WMAV2 || codec == AV_CODEC_ID_WMAPRO ||
         codec == AV_CODEC_ID_WMALOSSLESS || codec == AV_CODEC_ID_WMAVOICE;
}

// One tick is one output frame, so a time rescaled to this base is a frame count.
constexpr AVRational kOutputTimeBase{1, backend::kAudioRate};
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;

}  // namespace

// Each of these calls accepts a null pointer, so an Open that stopped halfway needs no cleanup of
// its own.
Decoder::~Decoder() {
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  swr_free(&resampler_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

Decoder::Opening Decoder::Open(const std::string& hostPath) {
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  // Naming the demuxer keeps other containers from being probed for. On failure FFmpeg frees the
  // context and nulls format_, but options stays ours to free on both paths.
  const int opened = avformat_open_input(&format_, hostPath.c_str(), av_find_input_format("asf"), &options);
  av_dict_free(&options);
  if (opened < 0 || avformat_find_stream_info(format_, nullptr) < 0) return Opening::Unreadable;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream_ < 0) return Opening::Unreadable;
  const AVStream* stream = format_->streams[stream_];
  if (!IsWindowsMediaAudio(stream->codecpar->codec_id)) return Opening::CodecMissing;
  // The stream's own length is preferred, then the container's, then 0 when neither states one. At
  // 44,100 Hz, 5000 ticks of 1/1000 s become 220500 frames.
  const std::int64_t duration =
      stream->duration != AV_NOPTS_VALUE    ? av_rescale_q(stream->duration, stream->time_base, kOutputTimeBase)
      : format_->duration != AV_NOPTS_VALUE ? av_rescale_q(format_->duration, AV_TIME_BASE_Q, kOutputTimeBase)
                                            : 0;
  durationFrames_ = static_cast<DWORD>(std::clamp<std::int64_t>(duration, 0, std::numeric_limits<DWORD>::max()));
  return OpenDecoder();
}

Decoder::Opening Decoder::OpenDecoder() {
  const AVCodecParameters* parameters = format_->streams[stream_]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) return Opening::CodecMissing;
  codec_ = avcodec_alloc_context3(codec);
  if (!codec_ || avcodec_parameters_to_context(codec_, parameters) < 0 || avcodec_open2(codec_, codec, nullptr) < 0)
    return Opening::Unreadable;
  if (codec_->sample_rate <= 0 || codec_->sample_rate > kMaxRate || codec_->ch_layout.nb_channels <= 0 ||
      codec_->ch_layout.nb_channels > kMaxChannels)
    return Opening::Unreadable;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, backend::kAudioRate, &codec_->ch_layout,
                          codec_->sample_fmt, codec_->sample_rate, 0, nullptr) < 0 ||
      swr_init(resampler_) < 0)
    return Opening::Unreadable;
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  return packet_ && frame_ ? Opening::Opened : Opening::Unreadable;
}

// Appends what the resampler gives for `frames` input frames (null input drains it).
bool Decoder::Convert(std::vector<std::int16_t>& block, const std::uint8_t** input, int frames) {
  // An upper bound that counts samples the resampler already holds. The block grows to it and is
  // trimmed afterwards: with room for 500 stereo frames and 441 converted, it grows by 1000
  // samples and keeps 882.
  const int room = swr_get_out_samples(resampler_, frames);
  if (room < 0) return false;
  const std::size_t start = block.size();
  block.resize(start + static_cast<std::size_t>(room) * backend::kAudioChannels);
  auto* output = reinterpret_cast<std::uint8_t*>(block.data() + start);
  const int converted = swr_convert(resampler_, &output, room, input, frames);
  if (converted < 0) return false;
  block.resize(start + static_cast<std::size_t>(converted) * backend::kAudioChannels);
  return true;
}

// Damaged packets are skipped, as a player of broadcast audio would.
Decoder::Step Decoder::Next(std::vector<std::int16_t>& block) {
  block.clear();
  for (;;) {
    const int received = avcodec_receive_frame(codec_, frame_);
    if (received == 0) {
      const bool converted =
          Convert(block, const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
      av_frame_unref(frame_);
      if (!converted) return Step::Failed;
      if (!block.empty()) return Step::Block;
      // The resampler may hold back all of a short frame, so an empty block here means more input
      // is needed, not the end.
      continue;
    }
    if (received == AVERROR_EOF) {
      // The resampler's tail goes out as one last block. The following call gets AVERROR_EOF
      // again, finds nothing left to drain and reports End.
      if (!Convert(block, nullptr, 0)) return Step::Failed;
      return block.empty() ? Step::End : Step::Block;
    }
    if (received != AVERROR(EAGAIN)) return Step::Failed;
    if (draining_) return Step::Failed;  // the decoder wants input it cannot have
    const int read = av_read_frame(format_, packet_);
    if (read == AVERROR_EOF) {
      draining_ = true;
      // A null packet switches the decoder to draining, so the frames it still buffers come out
      // before AVERROR_EOF.
      if (avcodec_send_packet(codec_, nullptr) < 0) return Step::Failed;
      continue;
    }
    if (read < 0) return Step::Failed;
    // The decoder has just asked for input, so it cannot refuse the packet as full; an error here
    // concerns the packet's data. Packets of other streams are only released.
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
  }
}

bool Decoder::Seek(DWORD frame) {
  const AVStream* stream = format_->streams[stream_];
  std::int64_t target = av_rescale_q(frame, kOutputTimeBase, stream->time_base);
  // Stream timestamps need not begin at zero, while output frames do.
  if (stream->start_time != AV_NOPTS_VALUE) target += stream->start_time;
  if (av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD) < 0 &&
      avformat_seek_file(format_, stream_, std::numeric_limits<std::int64_t>::min(), target, target, 0) < 0)
    return false;
  // Samples from before the jump must not run into those after it. The flush also takes the
  // decoder out of draining, without which it would accept no packets after a seek from the end.
  avcodec_flush_buffers(codec_);
  swr_close(resampler_);
  draining_ = false;
  return swr_init(resampler_) >= 0;
}

}  // namespace devices::wmaudsdk
