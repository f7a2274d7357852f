// The save files in the save folder (the current directory unless set), each the byte image of a 64 KiB
// block: SAVE00.DAT holds the system data, SAVE01.DAT to SAVE10.DAT the ten slots, SAVE11.DAT the quick
// slot. Beside a slot, SAVEnn.HIS keeps the message history up to its statement.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/files/path.h"
#include "game/runtime/story_state.h"
#include "game/runtime/system_data.h"

constexpr int kSlotCount = 10;
// The slot of quick save and quick load: after the ten, never offered for saving on the screen.
constexpr int kQuickSlot = kSlotCount;

// The folder the save files are in (an engine path); empty: the current
// directory. False, and nothing changed, when a file's name there would be too long.
bool SetSaveDirectory(const char* directory);

// Every save file's name in the save folder: "SAVE00.DAT" (the system data)
// first, then the slots' "SAVE01.DAT" to "SAVE10.DAT".
std::vector<std::string> SaveFileNames();
// The name of a slot's file (0..9, or the quick slot).
std::string SlotFileName(int slot);

// The bytes written: 65536, or 0 when the file was left as it was.
DWORD WriteSystemData(const SystemData& block);
DWORD WriteSlot(const StoryState& block, int slot);

// 1 when the file had at least one byte: its first 65536 bytes, zero-padded,
// replace the block. 0 leaves the block as it was. A slot's reader also gets the
// file's last write time from the same open (0 when there is no file).
int ReadSystemData(SystemData& block);
int ReadSlot(StoryState& block, int slot, ULONGLONG* writeTime = nullptr);

// Whether the slot's file is there (a regular file, whatever its length).
bool SlotExists(int slot);

// The message history beside a slot, as bytes its reader checks: written as a
// slot is; read whole up to a bound (empty when missing, unreadable or larger).
DWORD WriteSlotHistory(const std::string& bytes, int slot);
std::string ReadSlotHistory(int slot);
