#include "game/shell/primary_scenario.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/file.h"
#include "engine/graphics/blend_tables.h"
#include "engine/window/view.h"
#include "game/shell/scenario_proc.h"

namespace {

constexpr DWORD kNameSize = 512;

// Pointers into a path: its file name, and the dot of its extension (or its end).
const char* FileNamePart(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  return name;
}

void ReplaceExtension(char* path, const char* extension) {
  char* name = const_cast<char*>(FileNamePart(path));
  char* dot = std::strrchr(name, '.');
  if (!dot) dot = name + std::strlen(name);
  std::snprintf(dot, kNameSize - static_cast<std::size_t>(dot - path), ".%s", extension);
}

bool IsExistingFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The start-up profile: beside the program, else in the current directory. A
// profile beside the program makes the program's directory the current one.
void LocateProfile(const char* program, char (&profile)[kNameSize]) {
  std::snprintf(profile, sizeof profile, "%s", program);
  ReplaceExtension(profile, "ini");
  if (IsExistingFile(profile)) {
    char directory[kNameSize];
    std::snprintf(directory, sizeof directory, "%s", program);
    *const_cast<char*>(FileNamePart(directory)) = '\0';
    SetCurrentDirectoryA(directory);
    return;
  }
  char name[kNameSize];
  std::snprintf(name, sizeof name, "%s", FileNamePart(program));
  ReplaceExtension(name, "ini");
  std::snprintf(profile, sizeof profile, "%s", name);
}

ScenarioProcedure AsProcedure(FARPROC address) {
  return reinterpret_cast<ScenarioProcedure>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

void CPrimaryScenario::SetUp() {
  VRN::FillTables();
  std::srand(GetTickCount());
}

int CPrimaryScenario::Body() {
  char program[kNameSize] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  char profile[kNameSize];
  LocateProfile(program, profile);

  char module[kNameSize] = "";
  GetPrivateProfileStringA("STARTUP", "MODULE", "", module, sizeof module, profile);
  if (!module[0]) std::snprintf(module, sizeof module, "%s", program);

  ScenarioProcedure procedure = nullptr;
  HMODULE library = nullptr;
  VRN::CFile check;
  if (check.Open(module, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
    library = LoadLibraryA(module);
    if (library) {
      char entry[kNameSize] = "";
      GetPrivateProfileStringA("STARTUP", "ENTRY", "", entry, sizeof entry, profile);
      if (!entry[0]) std::snprintf(entry, sizeof entry, "ScenarioProc");
      procedure = AsProcedure(GetProcAddress(library, entry));
    }
  }
  check.Close();

  if (!procedure) {
    if (library) FreeLibrary(library);
    Wait(INFINITE);
    Exit(0);
  }
  procedure(this);
  FreeLibrary(library);
  return 0;
}

void CPrimaryScenario::Finish() {
  if (const VRN::CView* view = FindView()) PostMessageA(::GetParent(view->GetHandle()), WM_CLOSE, 0, 0);
}
