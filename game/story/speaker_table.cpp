#include "game/story/speaker_table.h"

#include <vector>

#include "demo/cast.h"

namespace {

// The cast of the title: the heroines are voiced, each with a counter of her own.
std::vector<Speaker> MakeSpeakers() {
  std::vector<Speaker> speakers;
  for (int i = 0; i < demo::kCastCount; ++i) {
    const demo::Character& c = demo::kCast[i];
    const bool voiced = i < demo::kHeroineCount;
    speakers.push_back(Speaker{std::string(c.name) + "「", "", c.plate, c.key, voiced ? c.voice : "", voiced ? i : -1});
  }
  return speakers;
}

}  // namespace

const Speaker* FindSpeaker(std::string_view text) {
  static const std::vector<Speaker> speakers = MakeSpeakers();
  for (const Speaker& speaker : speakers)
    if (text.substr(0, speaker.prefix.size()) == speaker.prefix) return &speaker;
  return nullptr;
}
