// The kernel object behind a file handle: an open descriptor and the access it was opened with.
#pragma once

#include <unistd.h>

#include "platform/win32/kernel/object.h"

namespace win32 {

struct File final : KernelObject {
  File(int descriptor, bool readable, bool writable)
      : descriptor(descriptor), readable(readable), writable(writable) {}
  ~File() override { close(descriptor); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const int descriptor;
  const bool readable;
  const bool writable;
};

}  // namespace win32
