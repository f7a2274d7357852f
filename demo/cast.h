// The cast of the demo title. Each character with a sprite has picture files
// KEY01, KEY02 … (kind directory "CHAR"), one per costume, whose layers are the
// expressions. How each one speaks (name plate, stage key, voice) is in the
// speaker table, demo/story/speakers.h.
#pragma once

#include <cstdint>

namespace demo {

enum class HairStyle { kLong, kBob, kTwinBraids, kPonytail, kShortSpiky, kBun };

enum class OutfitKind { kSailorUniform, kCasual, kCafeApron, kYukata, kBoysUniform, kBlouseAndSkirt };

struct Outfit {
  OutfitKind kind;
  std::uint32_t main;    // blouse, shirt or robe
  std::uint32_t accent;  // collar, skirt, apron or sash
  std::uint32_t trim;    // ribbon, tie or pattern
};

struct Appearance {
  HairStyle hair;
  std::uint32_t hairColor;
  std::uint32_t eyeColor;
  std::uint32_t skin;
  float height;  // 1 = the heroines' usual height on the stage
  bool glasses;
  std::uint32_t hairAccessory;  // 0 = none
};

struct Character {
  const char* key;  // picture file prefix
  const char* name;
  const char* role;
  Appearance look;
  Outfit costumes[2];
  int costumeCount;
};

// Expressions: the layer names of every character picture, in layer order.
inline constexpr const char* kExpressions[] = {"通常", "笑顔", "怒り", "驚き", "悲しみ", "照れ"};
inline constexpr int kExpressionCount = 6;

// Heroines first, in the gallery's order (QUILBE, PORVIN, NESSEL, TAVA).
inline constexpr Character kCast[] = {
    {"QUI", "キルベ", "class representative; keeps the school's star-watching club alive",
     {HairStyle::kLong, 0x2A2F4A, 0x4A6FB0, 0xFBE3D2, 1.0f, false, 0xF2F2F2},
     {{OutfitKind::kSailorUniform, 0xF8F8F4, 0x23335C, 0xD9543F}, {OutfitKind::kYukata, 0x3F5AA8, 0xF4C65A, 0xFFFFFF}}, 2},
    {"POR", "ポルヴィン", "the lighthouse keeper's granddaughter, loud and kind",
     {HairStyle::kBob, 0xC9703A, 0x3E8A5A, 0xF4D2B4, 0.94f, false, 0xF2866A},
     {{OutfitKind::kSailorUniform, 0xF8F8F4, 0x23335C, 0xD9543F}, {OutfitKind::kCasual, 0xF4C65A, 0x3F6FA8, 0xFFFFFF}}, 2},
    {"NES", "ネッセル", "a transfer student who reads in the library until dark",
     {HairStyle::kTwinBraids, 0xB8B0D8, 0x7A5AB0, 0xFCE8DC, 0.9f, true, 0},
     {{OutfitKind::kSailorUniform, 0xF8F8F4, 0x23335C, 0xD9543F}, {OutfitKind::kBlouseAndSkirt, 0xE8D8F0, 0x6A5A8A, 0x9A7AC8}}, 2},
    {"TAV", "ターヴァ", "a year older; runs the harbour cafe with her aunt",
     {HairStyle::kPonytail, 0x9A3A2A, 0xB0702A, 0xF8DCC4, 1.04f, false, 0x2F6F9F},
     {{OutfitKind::kCafeApron, 0x2F3A4A, 0xF8F4EA, 0xC95640}, {OutfitKind::kCasual, 0xFFFFFF, 0x6A8A5A, 0xC95640}}, 2},
    {"OSK", "オスク", "the hero's friend since primary school",
     {HairStyle::kShortSpiky, 0x5A3A24, 0x5A4A3A, 0xF0CCAA, 1.1f, false, 0},
     {{OutfitKind::kBoysUniform, 0xF8F8F8, 0x2A2F3A, 0x2F6F9F}}, 1},
    {"HEL", "ヘルダ", "homeroom teacher and adviser of the star-watching club",
     {HairStyle::kBun, 0x4A3A3A, 0x6A4A3A, 0xF6DCC8, 1.08f, true, 0},
     {{OutfitKind::kBlouseAndSkirt, 0xF4F0E8, 0x4A5A6A, 0x9A7A5A}}, 1},
    {"RIN", "リンネ", "the hero's little sister",
     {HairStyle::kBob, 0x1E1E28, 0x5A3A2A, 0xFCE4D4, 0.82f, false, 0xF4C65A},
     {{OutfitKind::kCasual, 0xF2866A, 0xFFFFFF, 0xF4C65A}}, 1},
};
inline constexpr int kCastCount = 7;
inline constexpr int kHeroineCount = 4;

}  // namespace demo
