/*
 * Finds the generated demo data on disk and hands out its pictures as Psd views. Archive::Get maps
 * the archive once, Picture locates a member inside that mapping, and the Psd methods pass the
 * same bytes to the engine's PSD reader on each call, so no parsed result is kept. A Psd owns its
 * name but borrows its bytes, which stay valid because the mapping is static.
 */
#include "demo_data.h"

#include <fstream>
#include <iterator>

#include "engine/files/archive_file.h"
#include "engine/files/file_map.h"

namespace demo_test {

std::string DataDirectory() { return ORVANE_DEMO_DIR; }

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

VRN::PsdImageInfo Psd::Info() const {
  VRN::PsdImageInfo info{};
  VRN::PsdGetImageInfo(bytes_.data(), bytes_.size(), &info);
  return info;
}

int Psd::Find(const char* layer) const { return VRN::PsdFindLayer(bytes_.data(), bytes_.size(), layer); }

VRN::PsdLayerInfo Psd::Layer(int index) const {
  VRN::PsdLayerInfo info{};
  VRN::PsdGetLayerInfo(bytes_.data(), bytes_.size(), &info, index);
  return info;
}

int Psd::OpaquePixels(int index) const {
  const VRN::PsdLayerInfo info = Layer(index);
  VRN::CDIBitmap alpha;
  // Channel -1 is the transparency channel. A layer without one, a failed bitmap and a failed
  // decode all give 0, the same answer as a fully transparent layer.
  if (!info.hasTransparency || !alpha.Create(info.width, info.height, 8) ||
      !VRN::PsdDecodeChannel(bytes_.data(), bytes_.size(), &alpha, index, -1, 0, 0, false))
    return 0;
  int count = 0;
  for (int y = 0; y < info.height; ++y)
    for (int x = 0; x < info.width; ++x) count += *alpha.GetPixelAddress(x, y) != 0;
  return count;
}

const Archive& Archive::Get() {
  // Static rather than local to the lambda, because the archive's span points into this mapping.
  static VRN::CFileMap map;
  static const Archive archive = [] {
    Archive a;
    const std::string path = DataDirectory() + "/orvane.arc";
    if (const void* data = map.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
      a.bytes_ = {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(map.GetDataSize())};
    return a;
  }();
  return archive;
}

bool Archive::Has(const std::string& member) const {
  return VRN::FindArchiveMember(bytes_.data(), bytes_.size(), member.c_str(), nullptr) != 0;
}

Psd Archive::Picture(const std::string& name) const {
  DWORD size = 0;
  const std::string member = name + ".PSD";
  const DWORD offset = VRN::FindArchiveMember(bytes_.data(), bytes_.size(), member.c_str(), &size);
  // Offset 0 means the member was not found.
  if (offset == 0) return Psd(name, {});
  return Psd(name, std::span<const std::uint8_t>(bytes_.data() + offset, size));
}

}  // namespace demo_test
