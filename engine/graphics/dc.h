// Holder of a memory device context.
#pragma once

#include <windows.h>

namespace VRN {

class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  ~CDC() { Delete(); }

  // Replaces an owned DC with a new memory DC compatible with referenceDC
  // (null = the screen).
  HDC CreateCompatible(HDC referenceDC);
  int Delete();

  int ownsDC = 1;
  HDC hdc = nullptr;
};

}  // namespace VRN
