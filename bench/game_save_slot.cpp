// What a slot save costs: WriteSlot of a 64 KiB block (temporary file, flush,
// rename over the slot) beside a plain write + close of the same bytes, and
// beside write + fsync + close, the least any save that survives a power cut
// pays. Runs in a fresh directory under the current one, so that the disk it
// measures is the one the program would save to.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/runtime/save_files.h"

namespace {

class SaveDirectory {
 public:
  SaveDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (previous_ / "bench-save-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~SaveDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

std::unique_ptr<StoryState> FilledBlock() {
  auto block = std::make_unique<StoryState>();
  std::memset(block.get(), 0x5A, sizeof(StoryState));
  return block;
}

void SlotSave(benchmark::State& state) {
  SaveDirectory directory;
  const auto block = FilledBlock();
  for (auto _ : state)
    if (WriteSlot(*block, 0) != kGameBlockSize) return state.SkipWithError("save failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGameBlockSize));
}

void PlainWrite(benchmark::State& state, bool flush) {
  SaveDirectory directory;
  const auto block = FilledBlock();
  for (auto _ : state) {
    const int file = open("SAVE01.DAT", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0 || write(file, block.get(), kGameBlockSize) != static_cast<ssize_t>(kGameBlockSize))
      return state.SkipWithError("write failed");
    if (flush) fsync(file);
    close(file);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGameBlockSize));
}

void PlainWriteClose(benchmark::State& state) { PlainWrite(state, false); }
void PlainWriteFsyncClose(benchmark::State& state) { PlainWrite(state, true); }

BENCHMARK(SlotSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainWriteClose)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainWriteFsyncClose)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
