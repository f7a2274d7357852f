// The voice files the story asks for. A voiced line plays file NNN of
// VOICE\<speaker's voice>\<scene's voice name>, NNN being one more than its
// speaker's counter, which counts the speaker's earlier lines in the scene. So a
// line's number depends on the flag branches taken before it: every path
// through the routine is followed, under every label that plays the routine.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/storyc/script.h"

namespace storyc {

// The scene's voice name: the label in upper case, "_" as "-" (a_01a: A-01A).
std::string SceneVoiceName(const std::string& label);

// One line per file, tab-separated, UTF-8, sorted: voice, scene voice name,
// number (001 …), where (file:line; several when paths disagree), reading
// (written beside the line, or empty), text (speaker and quotes taken off; empty
// when paths disagree, since one file cannot hold two lines).
std::string VoiceManifest(const std::vector<std::pair<Routine, std::string>>& routines);

}  // namespace storyc
