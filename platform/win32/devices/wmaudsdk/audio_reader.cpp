#include "platform/win32/devices/wmaudsdk/audio_reader.h"

extern "C" {
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/backend/audio.h"
#include "platform/win32/kernel/modules.h"
#include "platform/win32/kernel/path.h"
#include "platform/win32/kernel/wide_text.h"

namespace devices::wmaudsdk {
namespace {

constexpr WAVEFORMATEX kOutputFormat{WAVE_FORMAT_PCM,
                                     backend::kAudioChannels,
                                     backend::kAudioRate,
                                     backend::kAudioRate* backend::kAudioFrameBytes,
                                     backend::kAudioFrameBytes,
                                     16,
                                     0};

// A stream shorter than nine tenths of its stated length counts as cut off.
constexpr std::uint64_t kKeptTenths = 9;
constexpr std::uint64_t kWholeTenths = 10;

DWORD FramesOf(const std::vector<std::int16_t>& block) {
  return static_cast<DWORD>(block.size() / backend::kAudioChannels);
}

}  // namespace

AudioReader::AudioReader(std::unique_ptr<Decoder> decoder, IWMAudioReadCallback* callback)
    : ComObject(IID_IWMAudioReader), decoder_(std::move(decoder)), callback_(callback) {
  callback_->AddRef();
}

AudioReader::~AudioReader() {
  {
    std::lock_guard guard(control_);
    EndThread();
  }
  callback_->Release();
}

HRESULT AudioReader::GetAttributeByName(LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) {
  if (!name || !type || !length) return E_POINTER;
  if (std::u16string_view(name) != u"Duration") return E_WMA_ATTRIBUTE_NOT_FOUND;
  *type = WMT_TYPE_DWORD;
  const DWORD duration = decoder_->DurationFrames();
  if (value && *length < sizeof duration) return E_WMA_BUFFER_TOO_SMALL;
  if (value) std::memcpy(value, &duration, sizeof duration);
  *length = sizeof duration;
  return S_OK;
}

HRESULT AudioReader::GetOutputFormat(WAVEFORMATEX* format, DWORD size) {
  if (!format) return E_POINTER;
  if (size < sizeof(WAVEFORMATEX)) return E_WMA_BUFFER_TOO_SMALL;
  *format = kOutputFormat;
  return S_OK;
}

bool AudioReader::OnReaderThread() const { return thread_.get_id() == std::this_thread::get_id(); }

void AudioReader::EndThread() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  stopping_ = false;
}

HRESULT AudioReader::Start() {
  std::lock_guard guard(control_);
  if (OnReaderThread()) return E_UNEXPECTED;
  EndThread();  // a stream that has ended leaves its thread to be collected
  thread_ = std::thread([this] { Decode(); });
  return S_OK;
}

// A run that was cut off leaves the decoder where it stopped, one block ahead of
// what was delivered and perhaps at the very end: the next run starts afresh.
HRESULT AudioReader::Stop() {
  std::lock_guard guard(control_);
  if (OnReaderThread()) return E_UNEXPECTED;
  EndThread();
  return MoveTo(0);
}

HRESULT AudioReader::Seek(DWORD time) {
  std::lock_guard guard(control_);
  if (OnReaderThread()) return E_UNEXPECTED;
  EndThread();
  return MoveTo(time);
}

HRESULT AudioReader::MoveTo(DWORD time) {
  if (!decoder_->Seek(time)) return E_WMA_DECODE;
  position_ = time;
  return S_OK;
}

bool AudioReader::Deliver(const std::vector<std::int16_t>& block, DWORD time) {
  if (stopping_) return false;
  callback_->OnSample(reinterpret_cast<const BYTE*>(block.data()), FramesOf(block) * backend::kAudioFrameBytes, time);
  return !stopping_;
}

void AudioReader::Decode() {
  callback_->OnStatus(WMT_STARTING, S_OK, nullptr);
  std::vector<std::int16_t> block, next;
  if (decoder_->Next(block) != Decoder::Step::Block) {
    callback_->OnStatus(WMT_ERROR, E_WMA_DECODE, nullptr);
    return;
  }
  callback_->OnStatus(WMT_STARTED, S_OK, nullptr);
  for (;;) {
    const Decoder::Step step = decoder_->Next(next);
    if (step == Decoder::Step::Failed) {
      callback_->OnStatus(WMT_ERROR, E_WMA_DECODE, nullptr);
      return;
    }
    if (step == Decoder::Step::End) break;
    if (!Deliver(block, position_)) return;
    position_ += FramesOf(block);
    block.swap(next);
  }
  // A stream that ends well short of its stated length was cut off: its blocks are
  // handed on as they are, then the failure. Otherwise the last block ends where the
  // file says it does, whatever the encoder padded.
  const DWORD duration = decoder_->DurationFrames();
  const DWORD frames = FramesOf(block);
  const bool truncated = (std::uint64_t{position_} + frames) * kWholeTenths < std::uint64_t{duration} * kKeptTenths;
  const DWORD time = truncated ? position_ : std::max(position_, duration > frames ? duration - frames : 0);
  if (!Deliver(block, time)) return;
  position_ += frames;
  if (truncated)
    callback_->OnStatus(WMT_ERROR, E_WMA_TRUNCATED, nullptr);
  else
    callback_->OnStatus(WMT_EOF, S_OK, nullptr);
}

HRESULT WINAPI WMAudioCreateReader(LPCWSTR fileName, IWMAudioReadCallback* callback, IWMAudioReader** reader, void*) {
  if (!reader) return E_POINTER;
  *reader = nullptr;
  if (!fileName || !callback) return E_INVALIDARG;
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_QUIET);  // damaged files are the caller's to report
    return true;
  }();
  (void)quiet;
  auto decoder = std::make_unique<Decoder>();
  Decoder::Opening opening = Decoder::Opening::Unreadable;
  if (const auto name = win32::Cp932FromUtf16(fileName)) {
    const win32::HostPath path = win32::ResolvePath(*name);
    if (path.error == ERROR_SUCCESS) opening = decoder->Open(path.path);
  }
  if (opening != Decoder::Opening::Opened) {
    const bool codec = opening == Decoder::Opening::CodecMissing;
    const HRESULT result = codec ? E_WMA_CODEC_MISSING : E_WMA_UNREADABLE_FILE;
    callback->OnStatus(codec ? WMT_CODEC_MISSING : WMT_FILE_UNREADABLE, result, nullptr);
    return result;
  }
  *reader = new AudioReader(std::move(decoder), callback);
  return S_OK;
}

// LoadLibraryA("WMAUDSDK.DLL") finds this component.
const win32::BuiltinModuleRegistration kModule{"WMAUDSDK.DLL", {{"WMAudioCreateReader", win32::ExportOf(&WMAudioCreateReader)}}};

}  // namespace devices::wmaudsdk
