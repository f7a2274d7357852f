// The program's command line: options for the desktop (window or full screen,
// the game's folder, the saves' folder), read before
// anything is made. Other words (a medium's "/play") pass on to WinMain.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

struct LaunchOptions {
  bool userFolders = false;        // the saves go to the user's folder, not the current one
  std::optional<bool> fullScreen;  // --fullscreen / --window; unset: as last time
  std::string gameDirectory;       // --game DIR: where the title's profile is, a host path
  std::string saveDirectory;       // --save-dir DIR: where the saves go, a host path
  int windowScale = 0;             // --scale N (1–8): the window's first size, N × 640 × 480; 0: the desktop's fit
  std::string passedOn;            // the other words, joined by spaces
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::optional<int> exitCode;  // set: the program ends with it at once (help, version, a bad option)
};

// Help and version go to `out`; a bad option's line and the usage to `errors`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

// The options of this process (none until the entry sets them). A window scale
// reaches the desktop through the environment (ORVANE_WINDOW_SCALE).
const LaunchOptions& GetLaunchOptions();
void SetLaunchOptions(const LaunchOptions& options);
