/*
 * Saves and loads the story state of a slot together with its message history.
 */
#include "game/runtime/story_save.h"

#include "game/runtime/game_state.h"
#include "game/runtime/message_history.h"
#include "game/runtime/save_files.h"

DWORD SaveStory(int slot) {
  const DWORD written = WriteSlot(GetGameState().story, slot);
  if (written) WriteSlotHistory(GetMessageHistory().Serialize(), slot);
  return written;
}

bool LoadStory(int slot) {
  if (!ReadSlot(GetGameState().story, slot)) return false;
  MessageHistory& history = GetMessageHistory();
  // A history that cannot be used does not fail the load.
  if (!history.Deserialize(ReadSlotHistory(slot))) history.Clear();
  return true;
}
