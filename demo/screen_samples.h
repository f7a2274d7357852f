// What the pictures of the main screens show (they are made for looking at the
// title without running it).
#pragma once

namespace demo::samples {

inline constexpr const char* kBackground = "B-06";
inline constexpr const char* kBackgroundLayer = "夕";
inline constexpr const char* kCharacter = "POR01";
inline constexpr const char* kCharacterLayer = "笑顔";
inline constexpr const char* kPlate = "ポ ル ヴ ィ ン";
inline constexpr const char* kMessage[] = {"「灯台の明かりって、ずっと昔から同じ色なんだ",
                                           "　よ。七月の終わりまで、一緒に見に来ない？」"};
inline constexpr const char* kChoices[] = {"一緒に行く", "少し考えさせてほしい", "今日はもう帰ろう"};
inline constexpr const char* kSlots[] = {"01: 7月15日21時04分", "02: 7月18日22時31分", "03:　　　　未使用　　　　　　　",
                                         "04:　　　　未使用　　　　　　　", "05:　　　　未使用　　　　　　　"};
inline constexpr const char* kGalleryPage = "CG-P1";
inline constexpr const char* kEvent = "E-14";
inline constexpr const char* kEventLayer = "01";

}  // namespace demo::samples
