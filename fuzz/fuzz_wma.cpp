// The WMA reader over hostile bytes: whatever the file holds, the reader refuses it
// at creation with a status, or decodes on its thread and always ends with one
// (a failure or the end of the stream), also when started again after a stop, and
// its blocks are whole stereo frames.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/devices/wmaudsdk/audio_reader.h"

namespace {

class EndingCallback final : public IWMAudioReadCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnSample(const BYTE* data, DWORD size, DWORD) override {
    if (!data || size == 0 || size % 4 != 0) std::abort();
    volatile BYTE last = data[size - 1];  // the whole block is readable
    (void)last;
    return S_OK;
  }
  HRESULT OnStatus(WMT_STATUS status, HRESULT, const BYTE*) override {
    std::lock_guard guard(lock_);
    if (status != WMT_STARTING && status != WMT_STARTED) ended_ = true;
    return S_OK;
  }
  bool Ended() {
    std::lock_guard guard(lock_);
    return ended_;
  }
  void Clear() {
    std::lock_guard guard(lock_);
    ended_ = false;
  }

 private:
  std::mutex lock_;
  bool ended_ = false;
};

std::u16string EnginePath(const std::string& host) {
  std::u16string path = u"C:";
  for (char c : host) path += c == '/' ? u'\\' : static_cast<char16_t>(c);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string host = "/tmp/orvane-fuzz-wma-" + std::to_string(getpid()) + ".wma";
  FILE* file = std::fopen(host.c_str(), "wb");
  if (!file) return 0;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);

  EndingCallback callback;
  IWMAudioReader* reader = nullptr;
  const HRESULT created = devices::wmaudsdk::WMAudioCreateReader(EnginePath(host).c_str(), &callback, &reader, nullptr);
  if (FAILED(created)) {
    if (reader || !callback.Ended()) std::abort();
    return 0;
  }
  // A second run after a stop starts over from the beginning of the same bytes.
  for (int run = 0; run < 2; ++run) {
    callback.Clear();
    if (FAILED(reader->Start())) std::abort();
    while (!callback.Ended()) usleep(100);
    reader->Stop();
  }
  reader->Release();
  return 0;
}
