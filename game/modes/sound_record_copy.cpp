/*
 * Copies one channel's sound record into strings of its own, which stay unchanged when the record
 * later changes.
 */
#include "game/modes/sound_record_copy.h"

#include "game/runtime/game_state.h"
#include "game/runtime/saved_text.h"

SoundRecordCopy CopySoundRecord(int channel) {
  const StoryState& story = GetGameState().story;
  const SoundRecord& record = story.sounds[channel];
  return {std::string(SavedText(record.file)), std::string(SavedText(record.secondName)),
          std::string(SavedText(record.directory)), story.soundLoops[channel]};
}
