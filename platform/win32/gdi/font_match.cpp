/*
 * Maps a LOGFONTA to a font file by asking fontconfig, and remembers the answer. MatchFontFile
 * reduces the description to a UTF-8 face name, character set and pitch; on a new combination
 * PatternOf turns these into a query and Match runs it. Height and width take no part, so all
 * sizes of a face share one entry.
 */
#include "platform/win32/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/win32/kernel/wide_text.h"

namespace win32 {
namespace {

// Windows faces the program names, and the free face that looks and measures like each.
struct Substitute {
  const char* windowsFace;
  const char* family;
};
// Compared byte for byte with the UTF-8 face name, so each spelling of a name needs its own row.
const Substitute kSubstitutes[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
};

std::string Utf8FaceName(const LOGFONTA& font) {
  // A name that fills all of lfFaceName has no terminator, so the length is bounded by the array.
  const std::size_t length = strnlen(font.lfFaceName, LF_FACESIZE);
  const auto wide = Utf16FromCp932(std::string_view(font.lfFaceName, length));
  if (!wide) return {};  // an undecodable name asks for no family
  std::string utf8;
  for (char16_t c : *wide) {
    FcChar8 bytes[FC_UTF8_MAX_LEN];
    utf8.append(reinterpret_cast<const char*>(bytes), FcUcs4ToUtf8(c, bytes));
  }
  return utf8;
}

void AddFamily(FcPattern* pattern, const char* family) {
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
}

// The order of the families is their preference: the named face first, then its substitute. The
// caller destroys the pattern.
FcPattern* PatternOf(const std::string& face, BYTE charSet, BYTE pitch) {
  FcPattern* pattern = FcPatternCreate();
  if (!face.empty()) AddFamily(pattern, face.c_str());
  for (const Substitute& substitute : kSubstitutes)
    if (face == substitute.windowsFace) AddFamily(pattern, substitute.family);
  if (charSet == SHIFTJIS_CHARSET) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    // The pattern keeps its own copy of the set.
    FcLangSetDestroy(languages);
  }
  if (pitch == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);  // FreeType scales it to any cell
  return pattern;
}

std::optional<FontFile> Match(const std::string& face, BYTE charSet, BYTE pitch) {
  FcPattern* pattern = PatternOf(face, charSet, pitch);
  // Both substitutions must precede FcFontMatch: the first applies the user's configuration rules,
  // the second fills in the properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFile> file;
  FcChar8* path = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  // The strings belong to match, so they are copied into the FontFile before match is destroyed. A
  // missing index stays 0 and a missing family becomes empty.
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    file = FontFile{reinterpret_cast<const char*>(path), index,
                    family ? reinterpret_cast<const char*>(family) : ""};
  }
  FcPatternDestroy(match);
  return file;
}

}  // namespace

std::optional<FontFile> MatchFontFile(const LOGFONTA& font) {
  // A match costs fontconfig's whole sort; the program asks for a handful of descriptions.
  static std::mutex lock;
  static auto* matches = new std::map<std::tuple<std::string, BYTE, BYTE>, std::optional<FontFile>>;
  // Only the low two bits are the pitch; the rest is the font family. 0x31, fixed pitch with
  // FF_MODERN, becomes 1.
  const BYTE pitch = font.lfPitchAndFamily & 3;
  const auto key = std::make_tuple(Utf8FaceName(font), font.lfCharSet, pitch);
  std::lock_guard guard(lock);
  auto it = matches->find(key);
  if (it == matches->end()) {
    // The file is all that is kept: fontconfig's configuration goes again until the next match.
    FcInit();
    // A failed match is stored as well and not repeated. The lock is held from FcInit to FcFini,
    // so no other thread is matching here when the configuration is torn down.
    it = matches->emplace(key, Match(std::get<0>(key), font.lfCharSet, pitch)).first;
    FcFini();
  }
  return it->second;
}

}  // namespace win32
