// Bytes as a C++ string literal that holds exactly those bytes under any
// execution character set: printable ASCII as itself, every other byte as a
// three-digit octal escape (which, unlike \x, never swallows the next character).
#pragma once

#include <string>
#include <string_view>

namespace storyc {

std::string CppLiteral(std::string_view bytes);

}  // namespace storyc
