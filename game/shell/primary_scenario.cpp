/*
 * Loads the module that the profile names and runs its entry procedure with this scenario as the
 * parent; when that is over, Finish asks the frame window to close. Without entries in the
 * profile, the module is the program itself and the procedure is ScenarioProc.
 */
#include "game/shell/primary_scenario.h"

#include <cstdio>
#include <cstdlib>

#include "engine/files/file.h"
#include "engine/graphics/blend_tables.h"
#include "engine/window/view.h"
#include "game/shell/main_scenario.h"
#include "game/shell/profile_location.h"

namespace {

constexpr DWORD kNameSize = 512;

ScenarioProcedure AsProcedure(FARPROC address) {
  // The step through void (*)() avoids the compiler's warning about a cast between unlike function
  // types.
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
  char profile[VRN::kPathSize];
  LocateProfile(program, profile);

  char module[kNameSize] = "";
  GetPrivateProfileStringA("STARTUP", "MODULE", "", module, sizeof module, profile);
  if (!module[0]) std::snprintf(module, sizeof module, "%s", program);

  ScenarioProcedure procedure = nullptr;
  HMODULE library = nullptr;
  VRN::CFile check;
  // Opened only as a test: a path that cannot be read does not reach LoadLibraryA.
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

  // With no procedure the scenario idles until its wait ends and then leaves through Exit, so the
  // call below has a valid address.
  if (!procedure) {
    if (library) FreeLibrary(library);
    Wait(INFINITE);
    Exit(0);
  }
  procedure(this);
  // Released only after the return, as the procedure's code lies in this library.
  FreeLibrary(library);
  return 0;
}

void CPrimaryScenario::Finish() {
  // Posted rather than sent, so this thread does not wait for the frame to handle the close.
  if (const VRN::CView* view = FindView()) PostMessageA(::GetParent(view->GetHandle()), WM_CLOSE, 0, 0);
}
