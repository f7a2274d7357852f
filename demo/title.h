// The demo title: its name and its maker (both original).
#pragma once

namespace demo {

inline constexpr const char* kTitle = "七月の灯台";
inline constexpr const char* kTitleRomaji = "Shichigatsu no Toudai";
inline constexpr const char* kSubtitle = "A Lighthouse in July";
inline constexpr const char* kMaker = "タルミナ";
inline constexpr const char* kMakerRomaji = "TALMINA";

}  // namespace demo
