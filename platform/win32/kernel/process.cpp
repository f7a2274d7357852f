#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

// The tracer's pid is in the process status; non-zero means a debugger is attached.
BOOL WINAPI IsDebuggerPresent() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return FALSE;
  char line[256];
  long tracer = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      tracer = std::strtol(line + 10, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return tracer != 0;
}

void WINAPI DebugBreak() { std::raise(SIGTRAP); }

// Ends at once, without destructors; the program's last writes registered with
// std::at_quick_exit still run, as a module's detach code does on the system.
void WINAPI ExitProcess(UINT exitCode) { std::quick_exit(static_cast<int>(exitCode)); }
