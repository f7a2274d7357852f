/*
 * Shows a date card between two fades. ShowCalendar notes whether the message window and the name
 * plate are visible, hides both, puts two pictures on planes 0 and 1, lets HoldCard keep them up,
 * then clears the planes and brings back what was visible. In skip mode the card is not held.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "game/runtime/base_scenario.h"
#include "game/runtime/game_state.h"
#include "game/runtime/stage.h"

namespace {

constexpr DWORD kHold = 2000;
constexpr DWORD kFade = 1000;

// The day of a date "MMDD": its two characters after the month.
std::string DayOf(const char* date) {
  // "0704" gives "04"; a null date or one of two characters or fewer gives an empty text.
  const std::string_view text = date ? date : "";
  return std::string(text.size() > 2 ? text.substr(2, 2) : std::string_view());
}

}  // namespace

// Holds the card up until the time is up, a skip, or the player's key or click.
void CBaseScenario::HoldCard() {
  VRN::CWindowHandlerUserInputPoller& poller = GetStage().inputPoller;
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps. Waiting in slices lets a skip
  // or key end the hold early.
  for (DWORD elapsed = 0; elapsed < kHold; elapsed = GetTickCount() - start) {
    if (Wait(std::min<DWORD>(kHold - elapsed, VRN::CScenario::kWaitSlice))) Exit(0);
    if (IsSkipRequested() || poller.WaitCancel(0, 1) || poller.WaitConfirm(0, 1)) return;
  }
}

int CBaseScenario::ShowCalendar(const char* date) {
  PlaySound(0, 1, 1, "BGM", nullptr, nullptr, 1);
  Stage& stage = GetStage();
  const int window =
      stage.messageWindow[Stage::kPlainWindow].IsVisible() || stage.messageWindow[Stage::kBalloonWindow].IsVisible();
  const int plate = stage.messageWindow[Stage::kNamePlate].IsVisible();
  SetNamePlateVisible(VRN::kHidden, VRN::kNow, VRN::kNow, VRN::kNow);
  ShowMessageWindow(VRN::kHidden, 0, VRN::kNow, VRN::kNow, VRN::kNow);
  FadeToColor(0, kFade);
  GameState& state = GetGameState();
  if (!state.skipMode) {
    stage.inputPoller.WaitCancel(0, 1);
    stage.inputPoller.WaitConfirm(0, 1);
  }
  ShowPicture(0, 1, 1, "SYSTEM", "CALENDAR", "7/", VRN::CLayerControlAnimator::kRevealRows);
  ShowPicture(1, 1, 1, "SYSTEM", "CALENDAR", DayOf(date).c_str(), VRN::CLayerControlAnimator::kRevealRows);
  if (!state.skipMode) HoldCard();
  FadeToColor(0, kFade);
  // Empty names clear the planes and, with record set, their story records.
  for (int p : {0, 1}) ShowPicture(p, 1, 1, nullptr, nullptr, nullptr, VRN::CLayerControlAnimator::kNoAnimation);
  ShowMessageWindow(window, 0, VRN::kNow, VRN::kNow, VRN::kNow);
  SetNamePlateVisible(plate, VRN::kNow, VRN::kNow, VRN::kNow);
  return 1;
}
