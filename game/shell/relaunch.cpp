/*
 * Recognises a start from the medium and opens the installed program, whose path comes from the
 * machine's App Paths registry key. A failure at any step answers false, so the caller can go on
 * by itself.
 */
#include "game/shell/relaunch.h"

#include "engine/files/cp932.h"
#include "engine/files/path.h"

namespace {

constexpr char kInstalledCopyKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVANE.EXE";

}  // namespace

bool IsMediumStart(LPCSTR programPath, LPCSTR commandLine) {
  if (!programPath || !commandLine) return false;
  char name[VRN::kPathSize];
  return VRN::Cp932CompareNoCase(VRN::GetFileNamePart(name, programPath), "AUTORUN.EXE") == 0 &&
         VRN::Cp932CompareNoCase(commandLine, "/play") == 0;
}

bool StartInstalledCopy() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstalledCopyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  // The buffer starts zeroed and the query may fill all but its last byte, so the path ends in a
  // null even if the stored value has none.
  char path[512] = "";
  DWORD size = sizeof path - 1;
  DWORD type = REG_NONE;
  bool started = false;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size) == ERROR_SUCCESS &&
      size > 0) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.lpVerb = "open";
    info.lpFile = path;
    info.nShow = SW_SHOW;
    started = ShellExecuteExA(&info) != 0;
  }
  RegCloseKey(key);
  return started;
}
