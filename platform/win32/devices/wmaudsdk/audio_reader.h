// The WMA reader of one file: decodes on a thread of its own between Start and the
// end of the stream (or Stop), handing each block to the read callback. One block is
// decoded ahead, so the last block is known as such and stamped to end at the
// file's stated duration.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/devices/com_object.h"
#include "platform/win32/devices/wmaudsdk/decoder.h"

namespace devices::wmaudsdk {

class AudioReader final : public ComObject<IWMAudioReader> {
 public:
  // Holds a reference to `callback` for its lifetime.
  AudioReader(std::unique_ptr<Decoder> decoder, IWMAudioReadCallback* callback);
  ~AudioReader() override;

  HRESULT GetAttributeByName(LPCWSTR name, WMT_ATTR_DATATYPE* type, BYTE* value, WORD* length) override;
  HRESULT GetOutputFormat(WAVEFORMATEX* format, DWORD size) override;
  HRESULT Start() override;
  // Returns once the reader's thread has ended; no notification follows. The next
  // Start plays from the beginning.
  HRESULT Stop() override;
  HRESULT Seek(DWORD time) override;

 private:
  void Decode();
  // Hands one block to the callback; false when the reader is being stopped.
  bool Deliver(const std::vector<std::int16_t>& block, DWORD time);
  bool OnReaderThread() const;
  void EndThread();            // with control_ held
  HRESULT MoveTo(DWORD time);  // with control_ held and no thread

  std::unique_ptr<Decoder> decoder_;
  IWMAudioReadCallback* callback_;
  std::mutex control_;  // Start, Stop and Seek one at a time
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  DWORD position_ = 0;  // output frames; the reader's thread owns it while it runs
};

// The export "WMAudioCreateReader".
HRESULT WINAPI WMAudioCreateReader(LPCWSTR fileName, IWMAudioReadCallback* callback, IWMAudioReader** reader,
                                   void* context);

}  // namespace devices::wmaudsdk
