// Reads one routine's source: statements, beats and pins, branches, the choice.
// Every name is checked against the demo data and every text encoded in CP932
// here, so later passes meet only good statements.
#pragma once

#include <string>
#include <string_view>

#include "tools/storyc/cp932.h"
#include "tools/storyc/diagnostics.h"
#include "tools/storyc/script.h"

namespace storyc {

inline constexpr std::size_t kMaxStatements = 10000;
inline constexpr int kMaxBranchDepth = 8;
inline constexpr std::uint32_t kMaxNumber = 999999;
inline constexpr std::size_t kMaxMessageBytes = 1023;  // CP932 bytes
inline constexpr std::size_t kMaxAnswerBytes = 44;     // one line of the message window
inline constexpr std::uint32_t kMaxHoldMs = 3600000;

Routine ParseRoutine(const std::string& file, const std::string& label, std::string_view text,
                     Cp932Encoder& encoder, Diagnostics& diagnostics);

}  // namespace storyc
