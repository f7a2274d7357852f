/*
 * Opens a picture from a plain file or from a member of an archive, telling the two apart by the
 * name alone. Either way the address and size come from map_, which the object keeps beside them.
 */
#include "tools/layerview/picture_source.h"

#include <strings.h>

namespace layerview {
namespace {

constexpr const char kArchiveSuffix[] = ".arc";

// Splits "ARCHIVE.arc:MEMBER"; false for a plain file name.
bool SplitArchiveMember(const std::string& source, std::string* archive, std::string* member) {
  const std::size_t colon = source.rfind(':');
  // Fewer than four characters before the colon cannot end in ".arc", and the subtraction below
  // would wrap. "C:\A.PSD" is a plain file for this reason; "a.arc:B.PSD" has its colon at 5 and
  // its suffix at 1.
  if (colon == std::string::npos || colon < sizeof kArchiveSuffix - 1) return false;
  const std::size_t suffix = colon - (sizeof kArchiveSuffix - 1);
  if (strncasecmp(source.c_str() + suffix, kArchiveSuffix, sizeof kArchiveSuffix - 1) != 0) return false;
  *archive = source.substr(0, colon);
  *member = source.substr(colon + 1);
  return true;
}

}  // namespace

bool PictureSource::Open(const std::string& source) {
  std::string archive;
  std::string member;
  const bool inArchive = SplitArchiveMember(source, &archive, &member);
  const std::string& file = inArchive ? archive : source;
  if (!map_.Open(file.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) return false;
  if (!inArchive) {
    data_ = map_.GetData();
    size_ = map_.GetDataSize();
    return true;
  }
  DWORD memberSize = 0;
  data_ = map_.GetMember(member.c_str(), &memberSize);
  size_ = memberSize;
  return data_ != nullptr;
}

}  // namespace layerview
