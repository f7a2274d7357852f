// Who speaks a line of the script: the name written before "「" selects the
// name plate, the message window's style and the voice.
#pragma once

#include <string>
#include <string_view>

struct Speaker {
  std::string prefix;       // the name as the script writes it, and "「"
  std::string replacement;  // what replaces the prefix in the text
  std::string plate;        // what the name plate shows; empty: no plate
  std::string stageKey;     // on stage when plane 1's file begins with it
  std::string voiceName;    // the voice folder; empty: unvoiced
  int voiceSlot;            // the speaker's voice counter; -1: unvoiced
};

// The first speaker whose prefix begins the text; null when none does.
const Speaker* FindSpeaker(std::string_view text);
