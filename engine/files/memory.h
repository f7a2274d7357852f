#pragma once

namespace VRN {

// A block of bytes used in place.
class CMemory {
 public:
  virtual const void* GetData() const = 0;
  virtual ~CMemory() = default;
};

}  // namespace VRN
