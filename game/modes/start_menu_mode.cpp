#include "game/modes/start_menu_mode.h"

#include "engine/window/view.h"
#include "game/modes/cg_menu.h"
#include "game/modes/save_load_mode.h"
#include "game/modes/screen.h"
#include "game/modes/set_up_file.h"
#include "game/modes/sound_mode.h"
#include "game/modes/sound_record_copy.h"
#include "game/modes/system_mode.h"
#include "game/runtime/game_state.h"
#include "game/runtime/save_files.h"
#include "game/runtime/stage.h"

namespace {

constexpr const char* kStoryLayers[] = {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6"};
constexpr const char* kSetUpLayers[] = {"2-2", "2-3", "2-4", "2-5", "2-6", nullptr};
constexpr const char* kSetUpFiles[] = {"SETUP.EXE", "REDIST\\DIRECTX7\\DXSETUP.EXE", "REDIST\\WMAUDIOREDIST.EXE",
                                       "README.TXT"};
constexpr StateMasks kButtonMasks{1, 2, 2, 4, 0};
// The last slot is not looked at: the load button lights for the first nine.
constexpr int kLitSlots = kSlotCount - 1;

bool AnySaveExists() {
  for (int slot = 0; slot < kLitSlots; ++slot)
    if (SlotExists(slot)) return true;
  return false;
}

// Bit 1 of the first lasting flag word: a staff roll has been seen.
bool EndingSeen() { return (GetGameState().system.lastingFlags[0] & 1) != 0; }

}  // namespace

bool CStartMenuMode::IsSetUp() const { return GetGameState().runMode == RunMode::DoNotRun; }

void CStartMenuMode::SetUp() {
  DiscardScreenInput();
  if (menu_.GetPartLayerCount() > 0) return;
  {
    const ScreenPicture picture("START", "SYSTEM");
    if (picture) menu_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
    const char* const* layers = IsSetUp() ? kSetUpLayers : kStoryLayers;
    for (int i = 0; i < kButtons; ++i)
      if (layers[i]) MakeScreenButton(buttons_[i], menu_, picture, layers[i], kButtonMasks);
  }
  if (IsSetUp()) {
    OpenSetUpFile(kReadMe);
  } else {
    if (AnySaveExists()) buttons_[kLoad].SetHot(VRN::kOn, VRN::kLater, VRN::kLater, VRN::kLater);
    if (!EndingSeen()) {
      // Locked: no input, and the disabled look, which shows the locked plate
      // drawn on the menu picture beneath it.
      buttons_[kSoundRoom].Disable();
      buttons_[kSoundRoom].SetDisabled(VRN::kOn, VRN::kNow, VRN::kNow, VRN::kNow);
    }
  }
  menu_.Show(VRN::kHidden, VRN::kNow);
  GetStage().viewport.AddLayer(&menu_);
}

int CStartMenuMode::Body() {
  menu_.Show(VRN::kShown, VRN::kNow);
  if (!IsSetUp()) PlaySound(0, 1, 1, "BGM", "M20", nullptr, 1);
  if (Wait(kWaitSlice)) return 0;
  for (;;) {
    const int hot = FirstHot(buttons_);
    // The front end has no sixth button for the hot look to move onto.
    const int count = IsSetUp() ? kButtons - 1 : kButtons;
    if (const int target = MoveHot(TakeNavigation(), hot, count); target != hot) SetOnlyHot(buttons_, target);
    if (const int button = FirstClicked(buttons_); button >= 0 && RunEntry(button)) return 0;
    if (Wait(kWaitSlice)) return 0;
  }
}

bool CStartMenuMode::RunEntry(int button) {
  if (button == (IsSetUp() ? static_cast<int>(kSetUpExit) : static_cast<int>(kExit))) {
    menu_.Disable();
    Exit(nullptr, 0);
  }
  if (!IsSetUp()) return RunStoryEntry(button);
  OpenSetUpFile(button);
  return false;
}

bool CStartMenuMode::RunStoryEntry(int entry) {
  switch (entry) {
    case kNewStory:
      menu_.Disable();
      return true;
    case kLoad: {
      CSaveLoadMode screen(this);
      screen.saveFlag = 0;
      RunOver(screen);
      break;
    }
    case kSettings: {
      CSystemMode screen(this);
      RunOver(screen);
      break;
    }
    case kGallery:
      OpenGallery();
      break;
    case kSoundRoom:
      OpenSoundRoom();
      break;
  }
  return false;
}

void CStartMenuMode::OpenGallery() {
  menu_.Disable();
  {
    CCGMenu gallery(this);
    gallery.Start(0, false, true);
  }
  menu_.Enable();
}

// The sound room changes the music; the menu's own comes back afterwards.
void CStartMenuMode::OpenSoundRoom() {
  const SoundRecordCopy music = CopySoundRecord(0);
  menu_.Disable();
  bool played = false;
  {
    CSoundMode room(this);
    room.Start(0, false, true);
    played = room.PlayedTrack();
  }
  // The record still names the menu's music whatever the room played, so the
  // same-sound test would keep the room's track; it is asked only when the room played none.
  PlaySound(0, !played, 1, music.directory.c_str(), music.file.c_str(), music.secondName.c_str(),
            static_cast<int>(music.loop));
  menu_.Enable();
}

void CStartMenuMode::RunOver(CBaseScenario& screen) {
  menu_.Disable();
  RunScreen(*this, screen);
  menu_.Enable();
}

void CStartMenuMode::OpenSetUpFile(int entry) {
  VRN::CView* view = FindView();
  ::OpenSetUpFile(view ? ::GetParent(view->GetHandle()) : nullptr, kSetUpFiles[entry]);
}

void CStartMenuMode::Finish() {
  PlaySound(0, 0, 0, nullptr, nullptr, nullptr, 0);
  menu_.Show(VRN::kHidden, VRN::kNow);
  menu_.DetachLayer();
  menu_.Clear();
  for (VRN::CLayerControlButton& button : buttons_) RemoveScreenButton(button);
  DiscardScreenInput();
}
