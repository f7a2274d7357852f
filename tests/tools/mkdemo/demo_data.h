// The generated demo data of the build tree, read back through the program's own
// archive walk and PSD reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/files/psd.h"

namespace demo_test {

// The data directory the build wrote (beside the program).
std::string DataDirectory();

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// One picture of the archive with its layer lookups.
class Psd {
 public:
  Psd(std::string name, std::span<const std::uint8_t> bytes) : name_(std::move(name)), bytes_(bytes) {}

  const std::string& Name() const { return name_; }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  VRN::PsdImageInfo Info() const;
  int Find(const char* layer) const;  // PSD_NONE when missing
  VRN::PsdLayerInfo Layer(int index) const;
  // The number of non-zero values of a layer's transparency channel.
  int OpaquePixels(int index) const;

 private:
  std::string name_;
  std::span<const std::uint8_t> bytes_;
};

// The archive of the data directory, mapped once.
class Archive {
 public:
  static const Archive& Get();
  bool Has(const std::string& member) const;
  // The picture NAME.PSD; an empty picture when missing.
  Psd Picture(const std::string& name) const;

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace demo_test
