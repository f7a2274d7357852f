// Who speaks in the story besides the cast of demo/cast.h: the hero and the
// people without a picture. None is voiced; each has a name plate only.
#pragma once

namespace demo {

struct Speaker {
  const char* name;   // as written before "「" in the story
  const char* plate;  // what the name plate shows
};

inline constexpr Speaker kOtherSpeakers[] = {
    {"カイ", "カ イ"},   {"ハルム", "ハ ル ム"}, {"ミレイ", "ミ レ イ"},
    {"ドルテ", "ド ル テ"}, {"駅員", "駅 員"},     {"キルベの母", "キルベの母"},
};

}  // namespace demo
