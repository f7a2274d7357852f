/*
 * Each logo fades in on plane 0 without being recorded for a resume and stays for its wait; the
 * last one then fades out, with input discarded before and after.
 */
#include "game/modes/title_mode.h"

#include "game/modes/screen.h"
#include "game/runtime/game_state.h"

namespace {

constexpr DWORD kLogoTime = 3000;
constexpr DWORD kFadeTime = 1000;

}  // namespace

void CTitleMode::SetUp() { DiscardScreenInput(); }

void CTitleMode::ShowLogo(const char* layer) {
  ShowPicture(0, 0, 0, "", "LOGO", layer, 1);
  if (Wait(kLogoTime)) Exit(0);
}

int CTitleMode::Body() {
  if (GetGameState().runMode == RunMode::Normal) ShowLogo("ビデ倫");
  ShowLogo("タルミナ");
  FadeToColor(0, kFadeTime);
  return 0;
}

void CTitleMode::Finish() { DiscardScreenInput(); }
