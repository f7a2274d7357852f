/*
 * Shows the track buttons as one radio group and plays the track whose button is clicked. SetUp
 * builds the screen hidden, Body checks the recorded track, shows the screen and polls keys and
 * clicks, and Finish hides and detaches it. A button's index plus one is its track number
 * throughout.
 */
#include "game/modes/sound_mode.h"

#include <cstdio>
#include <string>

#include "game/modes/screen.h"
#include "game/modes/sound_record_copy.h"
#include "game/runtime/stage.h"

namespace {

constexpr StateMasks kBackMasks{1, 2, 2, 4, 0};
constexpr StateMasks kTrackMasks{1, 2, 1, 4, 0};
constexpr int kRadio = VRN::CLayerControlButton::kToggle | VRN::CLayerControlButton::kRadio;
// Tracks 1..11 lie in the first picture, 12..22 in the second.
constexpr int kTracksPerPicture = 11;

void MakeTracks(VRN::CLayerControl& screen, COptionButton* tracks, const char* pictureName, int firstTrack) {
  const ScreenPicture picture(pictureName, "SOUND");
  for (int k = 0; k < kTracksPerPicture; ++k) {
    char layer[8];
    std::snprintf(layer, sizeof layer, "%02d", firstTrack + k);
    // A track whose layer is missing is skipped but keeps its place in the array, so the later
    // indexes still match their numbers.
    if (!MakeScreenButton(tracks[k], screen, picture, layer, kTrackMasks, kRadio)) continue;
    tracks[k].SetCheckedLooks(8, 4);
    tracks[k].SetGroup(1);
  }
}

}  // namespace

// "M07" gives 7, "M12A" stops at the A and gives 12, "M99" gives 22, and a name without digits
// gives 1. The result minus one is thus a valid index into tracks_.
int CSoundMode::TrackOfFile(std::string_view file) {
  int number = 0;
  for (char c : file) {
    if (c == 'M' || c == 'm') continue;
    if (c < '0' || c > '9') break;
    // Any longer run of digits is past the last track anyway.
    number = std::min(number * 10 + (c - '0'), 1000);
  }
  return number < 1 ? 1 : std::min(number, kTracks);
}

void CSoundMode::SetUp() {
  DiscardScreenInput();
  if (screen_.GetPartLayerCount() > 0) return;
  {
    const ScreenPicture picture("SOUND", "SOUND");
    if (picture) screen_.LoadPSD(picture.psd, static_cast<std::size_t>(picture.size), 0, 1);
    MakeScreenButton(back_, screen_, picture, "戻る", kBackMasks);
  }
  MakeTracks(screen_, tracks_, "SOUND1", 1);
  MakeTracks(screen_, tracks_ + kTracksPerPicture, "SOUND2", kTracksPerPicture + 1);
  screen_.Show(VRN::kHidden, VRN::kLater);
  GetStage().viewport.AddLayer(&screen_);
}

int CSoundMode::Body() {
  tracks_[TrackOfFile(CopySoundRecord(0).file) - 1].SetChecked(VRN::kOn, VRN::kNow, VRN::kNow, VRN::kNow);
  screen_.Show(VRN::kShown, VRN::kNow);
  if (Wait(kWaitSlice)) return 0;
  while (!TakeCancel()) {
    const int hot = FirstHot(tracks_);
    // The looks are set only when the key moves the target, so a pass without a key leaves the
    // current hot button alone.
    if (const int target = MoveHot(TakeNavigation(), hot, kTracks); target != hot) SetOnlyHot(tracks_, target);
    if (back_.WaitClick(0)) break;
    if (const int k = FirstClicked(tracks_); k >= 0) {
      char file[8];
      std::snprintf(file, sizeof file, "M%02d", k + 1);
      PlayMusic(file, 1, 0, 0);
      // The opener reads this after the run to decide how to bring its own music back.
      playedTrack_ = true;
    }
    if (Wait(kWaitSlice)) return 0;
  }
  return 0;
}

void CSoundMode::Finish() {
  screen_.Show(VRN::kHidden, VRN::kNow);
  screen_.DetachLayer();
  DiscardScreenInput();
}
