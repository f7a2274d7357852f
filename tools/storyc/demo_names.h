// The names the demo data has, read from the demo title's own tables: pictures
// and their layers, music, sound effects, speakers (the speaker table) and
// calendar days. All names are CP932 bytes; files compare without regard to
// ASCII case, as the engine's lookup does, layers and speakers exactly.
#pragma once

#include <string_view>

namespace storyc {

enum class PictureKind { kBackground, kCharacter, kEvent };

bool HasPicture(PictureKind kind, std::string_view file);
// An empty layer (the merged picture) is always there.
bool HasLayer(PictureKind kind, std::string_view file, std::string_view layer);
bool HasMusic(std::string_view file);
bool HasSoundEffect(std::string_view file);
bool HasSpeaker(std::string_view name);
// "MMDD" of a day the calendar card has: July.
bool HasCalendarDay(std::string_view date);

}  // namespace storyc
