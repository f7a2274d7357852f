// A program's icon: the program ships it as a picture beside its file, a BMP of
// the same base name ("orvane" → "orvane.bmp"). The picture is outside input and
// is read with every length checked.
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/kernel/path.h"
#include "platform/win32/user/icons.h"

namespace {

constexpr int kMaxIconSide = 256;
// The largest picture accepted, 256 by 256 at 32 bits, has 262,144 bytes of pixels, which fits
// under this cap together with its headers.
constexpr std::streamsize kMaxPictureBytes = 1 << 20;

std::string PicturePathFor(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  const std::size_t dot = hostPath.rfind('.');
  // A dot counts only after the last slash; otherwise "/opt/app.d/orvane" would be cut inside its
  // directory name.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? hostPath.substr(0, dot) : hostPath) + ".bmp";
}

template <class T>
std::optional<T> ReadAt(const std::vector<char>& bytes, std::size_t offset) {
  // The offset is compared first, so the unsigned subtraction cannot wrap around.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  // Copied rather than cast, because the offset need not suit T's alignment: the info header
  // follows a 14-byte file header.
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// An uncompressed 24- or 32-bit BMP as 0xAARRGGBB pixels, top row first.
std::unique_ptr<win32::user::IconObject> DecodeBmp(const std::vector<char>& bytes) {
  const auto file = ReadAt<BITMAPFILEHEADER>(bytes, 0);
  const auto info = ReadAt<BITMAPINFOHEADER>(bytes, sizeof(BITMAPFILEHEADER));
  if (!file || !info || file->bfType != 0x4D42 || info->biCompression != BI_RGB) return nullptr;
  const int width = info->biWidth;
  const int height = info->biHeight < 0 ? -info->biHeight : info->biHeight;
  const int bytesPerPixel = info->biBitCount / 8;
  if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide ||
      (bytesPerPixel != 3 && bytesPerPixel != 4))
    return nullptr;
  // BMP rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes, stored as 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  // This one check covers every row read below. With both sides at most 256, stride times height
  // stays within 262,144 and cannot overflow.
  if (file->bfOffBits > bytes.size() || bytes.size() - file->bfOffBits < stride * height) return nullptr;
  auto icon = std::make_unique<win32::user::IconObject>();
  icon->width = width;
  icon->height = height;
  icon->pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // A positive height means that the bottom row is stored first: in a picture 3 rows high,
    // output row 0 comes from stored row 2.
    const int row = info->biHeight > 0 ? height - 1 - y : y;
    const auto* line = reinterpret_cast<const BYTE*>(bytes.data() + file->bfOffBits + stride * row);
    for (int x = 0; x < width; ++x) {
      const BYTE* p = line + static_cast<std::size_t>(x) * bytesPerPixel;
      const std::uint32_t alpha = bytesPerPixel == 4 ? p[3] : 0xFF;
      // The file stores blue, green, red and then alpha; a 24-bit pixel has no alpha byte and
      // becomes opaque.
      icon->pixels[static_cast<std::size_t>(y) * width + x] = (alpha << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
    }
  }
  return icon;
}

}  // namespace

// Each failure, from a path that does not resolve to a picture that does not decode, answers null
// without setting an error here.
HICON WINAPI ExtractIconA(HINSTANCE, LPCSTR file, UINT index) {
  if (!file) return nullptr;
  const win32::HostPath host = win32::ResolvePath(file);
  if (host.error != ERROR_SUCCESS) return nullptr;
  std::ifstream picture(PicturePathFor(host.path), std::ios::binary);
  if (!picture) return nullptr;
  if (index != 0) return nullptr;  // one icon per program
  std::vector<char> bytes(static_cast<std::size_t>(kMaxPictureBytes));
  picture.read(bytes.data(), kMaxPictureBytes);
  // A picture shorter than the buffer ends the read early; gcount gives the bytes that arrived,
  // and DecodeBmp checks its offsets against that size.
  bytes.resize(static_cast<std::size_t>(picture.gcount()));
  auto icon = DecodeBmp(bytes);
  return icon ? win32::user::InsertIcon(std::move(icon)) : nullptr;
}
