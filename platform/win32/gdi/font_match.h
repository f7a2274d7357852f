// The font file that stands for a LOGFONTA's face on this desktop, chosen by fontconfig.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win32 {

struct FontFile {
  std::string path;
  int index = 0;       // the face inside a collection
  std::string family;  // the family fontconfig chose, UTF-8
};

// The face named in lfFaceName (CP932) when installed; otherwise fontconfig's nearest match,
// steered by the character set's language and the pitch (a Shift-JIS face missing here
// becomes the installed Japanese gothic face). The usual substitute of a Windows face comes
// right after it. Null only when fontconfig has no font at all.
std::optional<FontFile> MatchFontFile(const LOGFONTA& font);

}  // namespace win32
