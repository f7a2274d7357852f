// A headless playthrough of the demo title: the real program plays a new story
// from its first scene, a player answers each choice from a list, and the run
// tells which routines it passed and what the program showed that it should
// not. A test tool, not a feature of the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace playthrough {

struct Options {
  std::filesystem::path data;  // the title's folder: orvane.ini, orvane.arc, BGM, SE, VOICE
  std::vector<int> answers;    // the answer to each choice in turn, from 0
  bool skip = true;            // Shift and Ctrl held from start to end, as a player fast-forwards;
                               // without it the player reads at the fast typing speed, confirming each page
  int limitSeconds = 600;      // a story still playing then is closed
  double waitSlackMs = 100;    // how far past its asked time a timed wait of the story may end
  unsigned randomSeed = 0;     // non-zero: inputs at random until the limit instead of the answers
};

// A timed wait of the story that ended later than it asked.
struct LateWait {
  std::string scene;
  unsigned askedMs = 0;
  double tookMs = 0;
};

struct Route {
  std::vector<std::string> labels;    // each routine played, in order; the staff roll is "staff"
  int choices = 0;                    // choices answered
  int statements = 0;                 // held by the routines played, both sides of their branches
  bool finished = false;              // the story ran to its end
  std::string closedAt;               // when the limit closed it: the choice on the stage then
  std::vector<std::string> messages;  // message boxes the program showed (a missing file, say)
  std::vector<int> gallerySeen;       // gallery entries marked seen in the system data
  int slotFiles = 0;                  // save slots written
  double cpuSeconds = 0;              // the process's CPU time over the story
  double wallSeconds = 0;             // the story's time on the clock
  int timedWaits = 0;                 // waits of the story's own routines for a time
  std::vector<LateWait> lateWaits;    // those past their time by more than the slack
};

// Plays one story in this process (one at a time) and reports its route. The
// program runs in a fresh folder beside links to the title's data, so nothing
// it writes lands there.
Route Play(const Options& options);

}  // namespace playthrough
