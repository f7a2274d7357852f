/*
 * Assembles the player's INI settings as one string, section by section, taking the title's name
 * from demo::kTitle and leaving STARTUP, DEFAULT and VOLUME present but empty.
 */
#include "tools/mkdemo/profile_file.h"

#include "demo/title.h"

namespace mkdemo {

std::string ProfileText() {
  std::string t;
  // Adds the CR LF itself, so the strings passed in must not carry a line end.
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  line("; " + std::string(demo::kTitle) + " - settings of the player");
  line("[SCENARIO]");
  line("TITLE=" + std::string(demo::kTitle));
  line("; data lies beside the program: orvane.arc and the BGM, SE and VOICE folders");
  line("BASEDIR=.\\");
  line("ARCHIVE=orvane.arc");
  line("; scene label a new story starts at; empty starts at the prologue");
  line("STARTUP=");
  line("[CDROM]");
  line("; no data disc: the default root is the current directory");
  line("DEFAULT=");
  line("VOLUME=");
  line("[STARTUP]");
  line("DONOTRUN=0");
  line("; MODULE and ENTRY name the scenario procedure; without them the program's own is used");
  line("[DEBUG]");
  line("WINDOW=0");
  line("SAVELOAD=0");
  line("[SKIP]");
  line("ATTRACT=0");
  return t;
}

}  // namespace mkdemo
