/*
 * Runs the game from its set-up to its end. SetUp reads the profile and the saved data and builds
 * the stage; Body then loops between the start menu and the adventure mode, and Finish writes
 * changed system data and hides the viewport. A load travels as a CScenarioLoadException out of
 * the running mode: it is caught here and becomes the resuming flag in the game state, which makes
 * the loop go straight to the story. The skip queries combine the base scenario's answer, the keys
 * and the state's skip mode.
 */
#include "game/shell/main_scenario.h"

#include <cstring>

#include "engine/window/view.h"
#include "game/modes/adventure_mode.h"
#include "game/modes/history_mode.h"
#include "game/modes/menu_mode.h"
#include "game/modes/start_menu_mode.h"
#include "game/modes/title_mode.h"
#include "game/runtime/configuration.h"
#include "game/runtime/game_state.h"
#include "game/runtime/message_history.h"
#include "game/runtime/preferences.h"
#include "game/runtime/save_files.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/stage.h"
#include "game/runtime/system_data_write.h"
#include "game/shell/data_locations_set_up.h"
#include "game/shell/profile_location.h"
#include "game/shell/save_folder.h"
#include "game/shell/sound_device_set_up.h"
#include "game/shell/stage_build.h"

namespace {

// The high bit tells that the key is down; the low bit, the toggle state, is masked out.
bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

void ReadGameData(GameState& state) {
  // Both blocks start from zero, which for the story means that none runs and for the system data
  // is the default.
  std::memset(&state.story, 0, sizeof state.story);
  std::memset(&state.system, 0, sizeof state.system);
  ReadSystemData(state.system);
  // The copy starts equal to what was read, so nothing is written back until something changes.
  state.systemWritten = state.system;
  state.preferences = ReadPreferences();
}

}  // namespace

void CMainScenario::SetUp() {
  char program[VRN::kPathSize] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  Configuration& configuration = GetConfiguration();
  // The path and the section come first, as the configuration reads below depend on them.
  LocateProfile(program, configuration.path);
  std::strcpy(configuration.section, "SCENARIO");

  VRN::CView* view = FindView();
  const HWND frame = view ? ::GetParent(view->GetHandle()) : nullptr;
  char title[VRN::kPathSize];
  if (configuration.GetString(title, "TITLE")[0] && frame) SetWindowTextA(frame, title);

  SetUpDataLocations(configuration, program);
  UseUserSaveFolder(configuration, program);
  GameState& state = GetGameState();
  state.runMode = configuration.GetNumber("STARTUP", "DONOTRUN") ? RunMode::DoNotRun : RunMode::Normal;
  ReadGameData(state);
  // Registered only once the run mode and the system data are in place, since the handler uses
  // both.
  WriteSystemDataOnAbruptEnd();

  Stage& stage = GetStage();
  OpenSoundDevice(stage, frame);
  if (view) BuildStage(stage, *this, *view, configuration.GetNumber("DEBUG", "WINDOW") != 0);
}

// The mode loop: the logos once, then the start menu and a story in turn. A
// load from the story resumes it at once rather than passing the start menu.
int CMainScenario::Body() {
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  viewport.ChangeFlags(VRN::CLayerControl::kComposes, 0);
  viewport.Recompose(nullptr, 1, 1);
  if (!GetConfiguration().GetNumber("SKIP", "ATTRACT")) RunTitle();
  for (;;) {
    // A load on the start menu sets the flag as well, so the story that follows starts as a
    // resumed one; RunAdventure clears it when a story ends.
    if (!GetGameState().resuming) RunStartMenu();
    // A non-zero Wait means that the scenario is to end; checking after each mode keeps the next
    // one from starting.
    if (Wait(0)) Exit(0);
    RunAdventure();
    if (Wait(0)) Exit(0);
  }
}

void CMainScenario::RunTitle() {
  CTitleMode title(this);
  title.Start(0, false, true);
  if (Wait(0)) Exit(0);
}

// A load on the start menu's screen resumes the story it read.
void CMainScenario::RunStartMenu() {
  try {
    CStartMenuMode menu(this);
    menu.Start(0, false, true);
  } catch (const CScenarioLoadException&) {
    GetGameState().resuming = true;
  }
}

void CMainScenario::RunMenu() { RunInGameMenu(*this); }

void CMainScenario::RunHistory() { RunMessageHistory(*this); }

// A story that ends starts the next one afresh; a load leaves it to be resumed.
void CMainScenario::RunAdventure() {
  GameState& state = GetGameState();
  try {
    CAdventureMode adventure(this);
    adventure.Start(0, false, true);
    // Reached only when the story ends by itself. A load throws past these resets, so the story
    // block it has just filled survives for the next turn of the loop.
    std::memset(&state.story, 0, sizeof state.story);
    GetMessageHistory().Clear();
    state.skipMode = false;
    state.autoMode = false;
    state.resuming = false;
    state.clickCompletes = false;
  } catch (const CScenarioLoadException&) {
    state.resuming = true;
  }
}

void CMainScenario::Finish() {
  WriteSystemDataIfChanged();
  VRN::CLayerControlViewport& viewport = GetStage().viewport;
  viewport.ChangeFlags(0, VRN::CLayerControl::kComposes);
  viewport.Show(VRN::kHidden, VRN::kLater);
}

// GetFocus answers for the calling thread's message queue only, so it is null while the focus lies
// with another program.
bool CMainScenario::HasInput() const { return GetInputThread() != 0 && GetFocus() != nullptr; }

bool CMainScenario::IsClickPending() const {
  if (!GetGameState().clickCompletes) return false;
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  return poller.WaitCancel(0, 0) || poller.WaitConfirm(0, 0) || poller.WaitNavigation(0, 0);
}

bool CMainScenario::IsSkipRequested() {
  bool answer = CBaseScenario::IsSkipRequested();
  // The keys are asked only when the base scenario says no and the window has the input, so Ctrl
  // held in another program skips nothing.
  if (!answer && HasInput()) answer = IsHeld(VK_CONTROL) || IsClickPending();
  return answer || GetGameState().skipMode;
}

int CMainScenario::IsSkipInput() {
  int answer = CBaseScenario::IsSkipInput();
  if (!answer && HasInput())
    answer = (IsHeld(VK_SHIFT) && IsHeld(VK_CONTROL)) || (IsHeld(VK_LBUTTON) && IsHeld(VK_RBUTTON)) || IsClickPending();
  // Skip mode overrides the answer and needs no focus, unlike the keys.
  return GetGameState().skipMode ? 1 : answer;
}

extern "C" int ScenarioProc(VRN::CScenario* parent) {
  CMainScenario main(parent);
  // Without a parent the start parameter is 0. The scenario lives on this stack frame, so it must
  // have ended before the return.
  main.Start(parent ? parent->GetStartParam() : 0, false, true);
  return 0;
}
