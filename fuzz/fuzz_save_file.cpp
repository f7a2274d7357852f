// The save files over hostile bytes: a slot or system file of any length and
// content reads without a fault, its strings stay within their fields, and the
// block written back reads again as the same block.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/runtime/save_files.h"
#include "game/runtime/saved_text.h"

namespace {

void WriteHostFile(const char* name, const std::uint8_t* data, std::size_t size) {
  FILE* file = std::fopen(name, "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

template <std::size_t N>
void CheckText(const char (&field)[N]) {
  if (SavedText(field).size() > N) std::abort();
}

void CheckStrings(const StoryState& story) {
  CheckText(story.sceneLabel);
  CheckText(story.voiceName);
  for (const PlaneRecord& plane : story.planes) {
    CheckText(plane.file);
    CheckText(plane.layer);
    CheckText(plane.directory);
  }
  for (const SoundRecord& sound : story.sounds) {
    CheckText(sound.file);
    CheckText(sound.secondName);
    CheckText(sound.directory);
  }
}

}  // namespace

// The save files are named in the current directory: each input is saved and
// read in a directory of its own, and the checks run back in the directory the
// fuzzer started in, where it writes its artifacts.
std::string startDirectory;
std::string saveDirectory;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ORVANE_BACKEND", "headless", 1);  // a report box answers from the headless script
  char start[4096];
  char directory[] = "/tmp/orvane-fuzz-save-XXXXXX";
  if (!getcwd(start, sizeof start) || !mkdtemp(directory)) std::abort();
  startDirectory = start;
  saveDirectory = directory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto story = std::make_unique<StoryState>();
  auto system = std::make_unique<SystemData>();
  auto again = std::make_unique<StoryState>();
  if (chdir(saveDirectory.c_str()) != 0) std::abort();
  WriteHostFile("SAVE01.DAT", data, size);
  WriteHostFile("SAVE00.DAT", data, size);
  const int storyRead = ReadSlot(*story, 0);
  const int systemRead = ReadSystemData(*system);
  const DWORD written = WriteSlot(*story, 0);
  const int readAgain = ReadSlot(*again, 0);
  if (chdir(startDirectory.c_str()) != 0) std::abort();

  if (storyRead != (size > 0) || systemRead != (size > 0)) std::abort();
  if (size && std::memcmp(story.get(), data, size < kGameBlockSize ? size : kGameBlockSize) != 0) std::abort();
  CheckStrings(*story);
  if (written != kGameBlockSize || readAgain != 1 || std::memcmp(again.get(), story.get(), sizeof(StoryState)) != 0)
    std::abort();
  return 0;
}
