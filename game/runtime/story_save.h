// The running story into a slot and back, with the message history beside it:
// a load replaces the history with the one kept at the save, or empties it when
// the slot has none (an earlier version's save) or a damaged one.
#pragma once

#include <windows.h>

// The bytes of the slot written: 65536, or 0 when the slot was left as it was.
DWORD SaveStory(int slot);
// Whether the slot had a story: it then replaced the running one.
bool LoadStory(int slot);
