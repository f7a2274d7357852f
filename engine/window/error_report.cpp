/*
 * Shows the failure box and turns the button pressed into a retry answer. The owner window is
 * found by walking the top-level windows from the top of the Z order down. InstallFailureReport
 * joins the two into one callback, which looks the window up afresh for each failure.
 */
#include "engine/window/error_report.h"

#include "engine/files/failure_report.h"

namespace VRN {
namespace {

constexpr UINT kReportBoxFlags = MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2;

bool BelongsToProcess(HWND window, DWORD processId) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner == processId;
}

}  // namespace

HWND FindMainWindow(DWORD processId, DWORD threadId) {
  HWND lowest = nullptr;
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsWindowVisible(window) || !BelongsToProcess(window, processId)) continue;
    if (GetWindowThreadProcessId(window, nullptr) == threadId) return window;
    // Overwritten at each match, so after the walk it holds the lowest window.
    lowest = window;
  }
  return lowest;
}

HWND FindCallerMainWindow() { return FindMainWindow(GetCurrentProcessId(), GetCurrentThreadId()); }

bool IsDebuggerAttached() {
  HMODULE kernel = LoadLibraryA("kernel32.dll");
  if (!kernel) return false;
  // Through the generic function pointer type, as every export is looked up.
  auto isDebuggerPresent =
      reinterpret_cast<BOOL(WINAPI*)()>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, "IsDebuggerPresent")));
  // A missing export counts as no debugger.
  const bool attached = isDebuggerPresent && isDebuggerPresent();
  FreeLibrary(kernel);
  return attached;
}

bool ReportFailure(HWND owner, const char* text) {
  // Read before the window calls below, which may change the last error.
  const DWORD saved = GetLastError();
  char caption[512] = "";
  if (owner) GetWindowTextA(owner, caption, sizeof caption);
  bool retry = false;  // Ignore, and a box that could not be shown
  switch (MessageBoxA(owner, text, caption, kReportBoxFlags)) {
    case IDABORT:
      // ExitProcess does not return, so the break below is reached only with a debugger attached.
      if (!IsDebuggerAttached()) ExitProcess(1);
      DebugBreak();
      retry = true;
      break;
    case IDRETRY:
      retry = true;
      break;
  }
  SetLastError(saved);
  return retry;
}

void InstallFailureReport() {
  SetFailureReport([](const char* text) { return ReportFailure(FindCallerMainWindow(), text); });
}

}  // namespace VRN
