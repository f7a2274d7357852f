// The backgrounds of the demo title (kind directory "BG"): a dozen places of
// the harbour town, each a picture whose layers are the times of day.
#pragma once

namespace demo {

// Layer names of the times of day.
inline constexpr const char* kDayLayer = "昼";
inline constexpr const char* kDuskLayer = "夕";
inline constexpr const char* kNightLayer = "夜";

struct Place {
  const char* file;
  const char* name;
  int scenery;  // which painted place (the painter's own numbering, in this order)
  bool night;   // has a night layer besides day and dusk
};

inline constexpr Place kPlaces[] = {
    {"B-01", "主人公の部屋", 0, true},  {"B-02", "教室", 1, false},       {"B-03", "校舎の廊下", 2, false},
    {"B-04", "屋上", 3, true},          {"B-05", "商店街", 4, true},     {"B-06", "海岸", 5, true},
    {"B-07", "岬の灯台", 6, true},      {"B-08", "駅のホーム", 7, true}, {"B-09", "港の喫茶店", 8, true},
    {"B-10", "公園", 9, true},          {"B-11", "神社", 10, true},      {"B-12", "海沿いの道", 11, true},
};
inline constexpr int kPlaceCount = 12;

// A plain black background (one layer) for dark moments and the story's first line.
inline constexpr const char* kBlack = "BLACK";
// The staff roll: credit cards "01" … on a background of their own.
inline constexpr const char* kStaffRoll = "STAFF";

}  // namespace demo
