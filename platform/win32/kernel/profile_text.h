// The text of a profile file ("[SECTION]" lines, "key=value" lines).
//
// Lines end at LF; blanks (space, tab, CR, VT, FF) around section names, keys and values
// are dropped. A section line is "[" ... the last "]" of the line; a key line is one with
// "="; lines whose key starts with ";" are comments; any other line is ignored. Sections
// and keys compare without regard to case; only the first section of a name is searched
// and the first key of a name in it is taken. Lines before the first section belong to
// no section. A UTF-8 byte order mark at the start is skipped.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace win32::profile {

std::string_view TrimBlanks(std::string_view text);

// The value of `key` in `section` (both compared trimmed), blanks trimmed and one pair of
// matching surrounding quotes (" or ') removed; nullopt when the section or key is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key);

// The names of all sections, in file order (empty names left out).
std::vector<std::string_view> SectionNames(std::string_view text);

// The keys of the first section named `section`, in file order, comments left out.
std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section);

}  // namespace win32::profile
