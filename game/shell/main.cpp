// The process entry: the options first, before anything is made; then the
// other words as the program's command line, and the default show state. A
// normal end keeps the window's full-screen state for the next run.
#include <iostream>
#include <string>

#include "game/shell/desktop_preferences.h"
#include "game/shell/launch_options.h"
#include "game/shell/win_main.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (parsed.exitCode) return *parsed.exitCode;
  SetLaunchOptions(WithRememberedFullScreen(parsed.options));
  std::string commandLine = parsed.options.passedOn;
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  RememberFullScreen();
  return exitCode;
}
