// The test tones made at build time, named as the program names files, and a read
// callback that records what a reader hands it.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace test {

// "C:\...\sounds\NAME" as UTF-16.
inline std::u16string SoundPath(const std::string& hostPath) {
  // Bytes are widened one by one and not decoded, so the path has to be ASCII. An absolute host
  // path such as /tmp/a.wma becomes C:\tmp\a.wma.
  std::u16string path = u"C:";
  for (char c : hostPath) path += c == '/' ? u'\\' : static_cast<char16_t>(c);
  return path;
}

inline std::string TestSound(const char* name) { return std::string(ORVANE_TEST_SOUNDS) + "/" + name; }

// Counts the sign changes of the left channel: twice the frequency per second.
inline double FrequencyOf(const std::vector<std::int16_t>& samples, std::size_t firstFrame, std::size_t frames) {
  int changes = 0;
  // Samples are interleaved stereo: frame i has its left sample at 2 * i, and the frame before it
  // at 2 * i - 2. The size check keeps a short recording from being read past its end.
  for (std::size_t i = firstFrame + 1; i < firstFrame + frames && 2 * i < samples.size(); ++i)
    if ((samples[2 * i - 2] < 0) != (samples[2 * i] < 0)) ++changes;
  // A tone crosses zero twice per cycle, so 880 changes in 44100 frames give 440 Hz.
  return changes * 44100.0 / 2.0 / static_cast<double>(frames);
}

class RecordingCallback final : public IWMAudioReadCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The counts are constants because the tests own the object on the stack; Release must not
  // delete it.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT OnSample(const BYTE* data, DWORD size, DWORD time) override {
    std::unique_lock guard(lock_);
    const auto* samples = reinterpret_cast<const std::int16_t*>(data);
    // The size is in bytes, so half of it is the number of 16-bit samples.
    this->samples.insert(this->samples.end(), samples, samples + size / 2);
    times.push_back(time);
    sizes.push_back(size);
    // The wait below must run unlocked: Holding and TakePermit take the same non-recursive mutex,
    // and the test thread needs it to see this block and to grant the permit.
    guard.unlock();
    while (Holding() && !TakePermit()) Sleep(1);
    return S_OK;
  }
  HRESULT OnStatus(WMT_STATUS status, HRESULT result, const BYTE*) override {
    std::lock_guard guard(lock_);
    statuses.push_back(status);
    results.push_back(result);
    return S_OK;
  }
  // Waits (generously) for a status that ends the stream; false if none came.
  bool WaitForEnd() {
    return WaitUntil([&] { return Ended(); });
  }
  bool WaitForBlocks(std::size_t count) {
    return WaitUntil([&] { return sizes.size() >= count; });
  }
  void Hold(bool hold) {
    std::lock_guard guard(lock_);
    holding = hold;
  }
  bool Holding() {
    std::lock_guard guard(lock_);
    return holding;
  }
  // While holding, lets one notification through.
  void Permit() {
    std::lock_guard guard(lock_);
    ++permits_;
  }
  // Takes no lock itself, because WaitForEnd evaluates it while WaitUntil holds the mutex.
  bool Ended() const { return !statuses.empty() && statuses.back() != WMT_STARTING && statuses.back() != WMT_STARTED; }
  std::size_t Blocks() {
    std::lock_guard guard(lock_);
    return sizes.size();
  }
  // Forgets the recorded data but keeps the holding flag and unused permits.
  void Clear() {
    std::lock_guard guard(lock_);
    samples.clear();
    times.clear();
    sizes.clear();
    statuses.clear();
    results.clear();
  }

  std::vector<std::int16_t> samples;
  std::vector<DWORD> times;
  std::vector<DWORD> sizes;
  std::vector<WMT_STATUS> statuses;
  std::vector<HRESULT> results;
  bool holding = false;

 private:
  template <class Condition>
  bool WaitUntil(Condition condition) {
    const DWORD start = GetTickCount();
    for (;;) {
      {
        std::lock_guard guard(lock_);
        // The condition runs under the lock, so it must not call locking methods such as Blocks.
        if (condition()) return true;
      }
      // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
      if (GetTickCount() - start > kPatience) return false;
      Sleep(2);
    }
  }

  bool TakePermit() {
    std::lock_guard guard(lock_);
    if (permits_ == 0) return false;
    --permits_;
    return true;
  }

  static constexpr DWORD kPatience = 30000;
  std::mutex lock_;
  int permits_ = 0;
};

}  // namespace test
