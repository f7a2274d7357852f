// A typed page waits for the reader: a confirm or wheel down goes on; wheel up,
// Page Up or Up opens the history; A toggles auto mode; H or the middle button
// hides the message window; F5 and F9 save and load the quick slot. In auto mode
// the page goes on by itself once its voice has ended and a wait for its
// characters has passed, never under a second.
#include <algorithm>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/preferences.h"
#include "game/runtime/save_files.h"
#include "game/runtime/scenario_load_exception.h"
#include "game/runtime/stage.h"
#include "game/runtime/stage_note.h"
#include "game/runtime/story_save.h"

namespace {

constexpr DWORD kAutoFloor = 1000;
constexpr int kVoiceChannel = 1;

DWORD AutoWait(std::size_t characters) {
  const DWORD perCharacter = AutoWaitPerCharacter(GetGameState().preferences.autoSpeed);
  return std::max<DWORD>(kAutoFloor, static_cast<DWORD>(characters) * perCharacter);
}

// When auto mode may go on: the voice has been silent for the page's wait.
class AutoClock {
 public:
  explicit AutoClock(std::size_t characters) : characters_(characters) {}

  bool Due(bool voicePlaying) {
    if (voicePlaying) {
      quiet_ = false;
      return false;
    }
    const DWORD now = GetTickCount();
    if (!quiet_) {
      quiet_ = true;
      quietSince_ = now;
      wait_ = AutoWait(characters_);
    }
    return now - quietSince_ >= wait_;
  }

 private:
  std::size_t characters_;
  bool quiet_ = false;
  DWORD quietSince_ = 0;
  DWORD wait_ = 0;
};

}  // namespace

int CBaseScenario::WaitAtPage(std::size_t characters) {
  Stage& stage = GetStage();
  GameState& state = GetGameState();
  AutoClock clock(characters);
  for (;;) {
    if (Wait(0)) Exit(0);
    if (IsSkipRequested()) return 0;
    if (stage.inputPoller.WaitConfirm(0, 1) || stage.readerKeys.Take(CReaderKeys::kWheelDown)) {
      SetAutoMode(false);
      return 1;
    }
    TakeReaderKeys();
    if (state.autoMode && clock.Due(stage.channels[kVoiceChannel].IsPlaying())) return 1;
    if (stage.inputPoller.WaitCancel(kWaitSlice, 1)) {
      SetAutoMode(false);
      OpenMenu();
    }
  }
}

void CBaseScenario::TakeReaderKeys() {
  Stage& stage = GetStage();
  CReaderKeys& keys = stage.readerKeys;
  const int navigation = stage.inputPoller.WaitNavigation(0, 1);
  if (keys.Take(CReaderKeys::kWheelUp) || navigation == VK_UP || navigation == VK_PRIOR) {
    SetAutoMode(false);
    RunHistory();
    // The notch that closed the history is not one for the page.
    keys.Discard();
  }
  if (keys.Take(CReaderKeys::kAutoMode)) SetAutoMode(!GetGameState().autoMode);
  const bool hideKey = keys.Take(CReaderKeys::kHideWindow);
  if (keys.Take(CReaderKeys::kMiddleButton) || hideKey) HideMessageWindow();
  if (keys.Take(CReaderKeys::kQuickSave)) QuickSave();
  if (keys.Take(CReaderKeys::kQuickLoad)) QuickLoad();
}

void CBaseScenario::QuickSave() {
  const bool saved = SaveStory(kQuickSlot) == kGameBlockSize;
  GetStageNote().ShowLine(saved ? "クイックセーブしました" : "クイックセーブできませんでした");
}

// Loads as the load screen does: the story state replaced, then unwound to the
// adventure mode, which resumes it.
void CBaseScenario::QuickLoad() {
  if (!SlotExists(kQuickSlot) || !LoadStory(kQuickSlot)) {
    GetStageNote().ShowLine("クイックセーブはありません");
    return;
  }
  SetAutoMode(false);
  GetStageNote().ShowLine("クイックロードしました");
  throw CScenarioLoadException();
}
