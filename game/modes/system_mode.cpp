/*
 * Runs the settings screen: rows of radio options are built, checked to match the stored settings,
 * and followed while the user changes them. Body writes a changed volume into the live settings at
 * once and plays a sample, while message speed and screen effects are read from their checked
 * options only in Finish. Finish then keeps the result, or copies systemWritten back when the
 * screen was cancelled, and brings the playing sound in line with whichever settings remain.
 */
#include "game/modes/system_mode.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "game/modes/screen.h"
#include "game/modes/sound_record_copy.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"
#include "game/runtime/system_data_write.h"

namespace {

constexpr const char* kLabelLayers[] = {"メッセージ", "BGM", "ボイス", "効果音", "画面効果"};
constexpr const char* kRowPictures[] = {"SYSTEM1", "SYSTEM2", "SYSTEM3", "SYSTEM4", "SYSTEM5"};
constexpr const char* kVolumeOptions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char* kSpeedOptions[] = {"普通", "速い"};
constexpr const char* kScreenEffectOptions[] = {"ON", "OFF"};
constexpr StateMasks kLabelMasks{1, 2, 2, 2, 0};
constexpr StateMasks kPushMasks{1, 2, 2, 4, 0};
constexpr StateMasks kOptionMasks{1, 2, 1, 4, 0};
constexpr int kRadio = VRN::CLayerControlButton::kToggle | VRN::CLayerControlButton::kRadio;

// The two switch rows have 2 names and the volume rows 11; a short row leaves the rest of its
// options_ cells unmade.
std::span<const char* const> OptionNames(int row) {
  if (row == CSystemMode::kSpeedRow) return kSpeedOptions;
  if (row == CSystemMode::kScreenEffectsRow) return kScreenEffectOptions;
  return kVolumeOptions;
}

// Valid for the music, voice and effect rows only, as the index counts from kMusicRow. The
// reference lets callers write the live setting.
std::int32_t& VolumeOfRow(int row) { return GetGameState().system.volumes[row - CSystemMode::kMusicRow]; }

}  // namespace

// Option 0 gives -10000, option 7 gives -3000 and option 10 gives 0; other numbers are clamped
// first.
int CSystemMode::VolumeOfOption(int option) { return 1000 * std::clamp(option, 0, 10) - 10000; }

// The stored value comes from SAVE00.DAT: any value shows as one of the eleven options.
int CSystemMode::OptionOfVolume(int volume) {
  // A stored -3500 gives 6500 / 1000, which is option 6. The sum is made in 64 bits because adding
  // 10000 to a large stored value would overflow an int.
  return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{volume} + 10000) / 1000, 0, 10));
}

void CSystemMode::SetUp() {
  DiscardScreenInput();
  if (screen_.GetPartLayerCount() > 0) return;
  {
    const ScreenPicture picture("SYSTEM", "SYSTEM");
    if (picture) screen_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
    screen_.ChangeFlags(0, VRN::CLayerControl::kComposes);
    MakeFixedButtons(picture);
  }
  for (int row = 0; row < kRows; ++row) MakeOptions(row);
  // Written before the user can change anything, because a cancel goes back to systemWritten.
  WriteSystemDataIfChanged();
  CheckSettings();
  screen_.ChangeFlags(VRN::CLayerControl::kComposes, 0);
  // The controls came while the picture did not compose: it draws them into its own image.
  screen_.Recompose(nullptr, 1, 0);
}

void CSystemMode::MakeFixedButtons(const ScreenPicture& picture) {
  for (int i = 0; i < kRows; ++i) {
    // Wait is polled with no delay before each button, so a request to stop does not have to wait
    // for the whole build.
    if (Wait(0)) Exit(0);
    MakeScreenButton(labels_[i], screen_, picture, kLabelLayers[i], kLabelMasks);
  }
  if (Wait(0)) Exit(0);
  MakeScreenButton(ok_, screen_, picture, "OK", kPushMasks);
  if (Wait(0)) Exit(0);
  MakeScreenButton(cancel_, screen_, picture, "キャンセル", kPushMasks);
}

void CSystemMode::MakeOptions(int row) {
  const ScreenPicture picture(kRowPictures[row], "SYSTEM");
  const std::span<const char* const> names = OptionNames(row);
  for (std::size_t j = 0; j < names.size(); ++j) {
    COptionButton& option = options_[row][j];
    if (!MakeScreenButton(option, screen_, picture, names[j], kOptionMasks, kRadio)) continue;
    option.SetCheckedLooks(8, 4);
    // The options of all rows are children of the same screen; a group number for each row keeps a
    // choice in one row from unchecking another.
    option.SetGroup(row + 1);
  }
}

void CSystemMode::CheckSettings() {
  const GameState& state = GetGameState();
  options_[kSpeedRow][state.system.messageSpeed ? 1 : 0].SetChecked(VRN::kOn, VRN::kNow, VRN::kLater, VRN::kLater);
  // The names run ON, OFF, so effectsOff 0 checks the first option and any other value the second.
  options_[kScreenEffectsRow][state.system.effectsOff ? 1 : 0].SetChecked(VRN::kOn, VRN::kNow, VRN::kLater,
                                                                          VRN::kLater);
  options_[kMusicRow][OptionOfVolume(VolumeOfRow(kMusicRow))].SetChecked(VRN::kOn, VRN::kNow, VRN::kLater, VRN::kLater);
  for (int row : {kVoiceRow, kEffectRow}) {
    if (state.runMode == RunMode::Normal) {
      options_[row][OptionOfVolume(VolumeOfRow(row))].SetChecked(VRN::kOn, VRN::kNow, VRN::kLater, VRN::kLater);
      continue;
    }
    // The set-up front end plays no voices or effects.
    labels_[row].Disable();
    for (COptionButton& option : options_[row]) option.Disable();
  }
}

int CSystemMode::CheckedOption(int row) {
  for (int j = 0; j < kMaxOptions; ++j)
    if (options_[row][j].GetState() & VRN::CLayerControlButton::kChecked) return j;
  return -1;
}

// Options are compared, not volumes: a stored -3500 shows as option 6 and stays as it is, and
// becomes an exact step such as -3000 only when another option is chosen.
void CSystemMode::FollowVolume(int row) {
  const int option = CheckedOption(row);
  // A row whose picture is missing has no options and leaves its setting alone.
  if (option < 0 || option == OptionOfVolume(VolumeOfRow(row))) return;
  // Stored before the sample is played, since PlaySample takes the music volume from the setting.
  VolumeOfRow(row) = VolumeOfOption(option);
  PlaySample(row);
}

void CSystemMode::PlaySample(int row) {
  if (row == kVoiceRow) {
    PlayVoice("PORVIN", "A-01A", 0, 0, 0);
  } else if (row == kEffectRow) {
    PlaySoundEffect("SE02", 0, 0, 0);
  } else if (VRN::CWMAudioPlayer& music = GetStage().channels[0]; music.IsPlaying()) {
    music.SetLinearVolume(VolumeOfRow(kMusicRow));
  } else {
    // No music is playing to be turned up or down, so the recorded track is started to let the new
    // volume be heard.
    const SoundRecordCopy record = CopySoundRecord(0);
    PlayMusic(record.file.c_str(), static_cast<int>(record.loop), 0, 0);
  }
}

// The music goes on at its new volume, stops when muted, or comes back when it
// loops and stopped; voices and effects stop.
void CSystemMode::ApplyVolumes() {
  // A stored volume above 0 is lowered to 0, the value of the highest option.
  const int volume = std::min(VolumeOfRow(kMusicRow), 0);
  VRN::CWMAudioPlayer& music = GetStage().channels[0];
  if (volume <= -10000) {
    PlaySound(0, 0, 0, nullptr, nullptr, nullptr, 0);
  } else if (music.IsPlaying()) {
    music.SetLinearVolume(volume);
  } else if (const SoundRecordCopy record = CopySoundRecord(0); record.loop) {
    PlaySound(0, 0, 0, record.directory.c_str(), record.file.c_str(), record.secondName.c_str(),
              static_cast<int>(record.loop));
  }
  for (int channel : {1, 2}) PlaySound(channel, 0, 0, nullptr, nullptr, nullptr, 0);
}

int CSystemMode::Body() {
  // The screen joins the viewport here and not in SetUp, so it stays out of view while its
  // controls are made.
  GetStage().viewport.AddLayer(&screen_);
  screen_.Show(VRN::kShown, VRN::kNow);
  // Stays 0 when OK is clicked or a Wait ends the screen, so Finish keeps the settings then; only
  // the cancel key or button gets to the line that sets it.
  cancelled = 0;
  GetStage().inputPoller.WaitCancel(0, 1);
  if (Wait(kWaitSlice)) return 0;
  while (!TakeCancel()) {
    if (ok_.WaitClick(0)) return 0;
    if (cancel_.WaitClick(0)) break;
    for (int row = kMusicRow; row <= kEffectRow; ++row) FollowVolume(row);
    if (Wait(kWaitSlice)) return 0;
  }
  cancelled = 1;
  return 0;
}

void CSystemMode::Finish() {
  GameState& state = GetGameState();
  if (cancelled) {
    state.system = state.systemWritten;
  } else {
    // A row whose picture is missing has no checked option. Without this test the -1 would be
    // stored as speed 0, and in the row below as effects off.
    if (options_[kSpeedRow][1].GetPartLayerCount() > 0)
      state.system.messageSpeed = CheckedOption(kSpeedRow) == 1 ? 1 : 0;
    if (options_[kScreenEffectsRow][0].GetPartLayerCount() > 0)
      state.system.effectsOff = CheckedOption(kScreenEffectsRow) == 0 ? 0 : 1;
    WriteSystemDataIfChanged();
  }
  // Runs after a cancel too: the music may still be playing at a volume that was tried and has
  // just been taken back.
  ApplyVolumes();
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  DiscardScreenInput();
}
