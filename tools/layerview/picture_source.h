// A PSD document opened through the engine's file mapping: a file of its own,
// or a member of an ".arc" archive named as "ARCHIVE.arc:MEMBER".
#pragma once

#include <cstddef>
#include <string>

#include "engine/files/archive_file.h"

namespace layerview {

class PictureSource {
 public:
  // False (after the engine's file report) when the file or member is not there.
  bool Open(const std::string& source);

  const void* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  VRN::CArchiveFile map_;
  const void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace layerview
