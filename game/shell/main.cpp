// The process entry: the command line as the program expects it (the arguments
// after the program's name, joined by spaces) and the default show state.
#include <string>

#include "game/shell/win_main.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
