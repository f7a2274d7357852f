// What a channel's record names, each string ended within its field: the
// record may have come from a save file.
#pragma once

#include <cstdint>
#include <string>

struct SoundRecordCopy {
  std::string file;
  std::string secondName;
  std::string directory;
  std::uint32_t loop = 0;
};

SoundRecordCopy CopySoundRecord(int channel);
