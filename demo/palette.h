// The title's colours: a summer harbour town — navy night water, sea blue,
// cream paper, coral lamps and lighthouse gold. Every screen takes its colours
// from here (0xRRGGBB).
#pragma once

#include <cstdint>

namespace demo::palette {

inline constexpr std::uint32_t kNavyDeep = 0x101A30;
inline constexpr std::uint32_t kNavy = 0x1C2B4C;
inline constexpr std::uint32_t kNavyLight = 0x33507E;
inline constexpr std::uint32_t kSea = 0x2F6F9F;
inline constexpr std::uint32_t kSky = 0x92D2F2;
inline constexpr std::uint32_t kMist = 0xD4E4F0;
inline constexpr std::uint32_t kCream = 0xFBF5E6;
inline constexpr std::uint32_t kSand = 0xEAD8B2;
inline constexpr std::uint32_t kCoral = 0xF2866A;
inline constexpr std::uint32_t kCoralDeep = 0xC95640;
inline constexpr std::uint32_t kGold = 0xF4C65A;
inline constexpr std::uint32_t kGoldDeep = 0xC9932E;
inline constexpr std::uint32_t kInk = 0x232838;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kSlate = 0x6B7890;

}  // namespace demo::palette
