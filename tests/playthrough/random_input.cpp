#include "random_input.h"

#include <chrono>
#include <iterator>
#include <thread>

#include "support/program_harness.h"

namespace playthrough {
namespace {

using test::ProgramHarness;

// Where the screens keep their controls, in stage coordinates: clicks at random
// points alone would seldom save or load.
constexpr POINT kControls[] = {
    {522, 112}, {522, 156}, {522, 200}, {522, 244}, {522, 288}, {522, 332},  // the in-game menu's six entries
    {320, 140}, {320, 200}, {320, 260}, {320, 320}, {320, 380},              // the five slot bars
    {545, 445},                                                              // back from the save/load screen
    {230, 177}, {410, 177}, {370, 430},                                      // settings: music 0 and 5, OK
    {200, 361}, {200, 397}, {200, 433},                                      // the three choice buttons
};
constexpr int kSaveAndLoadEntries = 2;
constexpr int kFirstSlotBar = 6;
constexpr int kSlotBars = 5;
constexpr POINT kStoryMiddle{320, 240};

// Confirm, cancel, the arrows, page change and the keypad's roles.
constexpr int kKeys[] = {VK_RETURN, VK_SPACE, VK_ESCAPE,  VK_UP,      VK_DOWN,    VK_LEFT,
                         VK_RIGHT,  VK_TAB,   VK_NUMPAD0, VK_NUMPAD2, VK_NUMPAD8, VK_BACK};

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;

}  // namespace

void RandomInput::Press() {
  const int kind = Below(100);
  if (kind < 45) {
    ProgramHarness::Click(Target());
  } else if (kind < 60) {
    ProgramHarness::RightClick(Target());
  } else if (kind < 70) {
    ProgramHarness::Move(Target());
  } else if (kind < 85) {
    ProgramHarness::Press(kKeys[Below(static_cast<int>(std::size(kKeys)))]);
  } else if (kind < 95) {
    SaveOrLoad();
  } else {
    ToggleSkip();
  }
}

int RandomInput::Pause() { return Below(120); }

void RandomInput::Release() {
  if (skipHeld_) ToggleSkip();
}

POINT RandomInput::Target() {
  if (Below(4)) return kControls[Below(static_cast<int>(std::size(kControls)))];
  return POINT{Below(kStageWidth), Below(kStageHeight)};
}

void RandomInput::ToggleSkip() {
  skipHeld_ = !skipHeld_;
  if (skipHeld_) {
    ProgramHarness::KeyDown(VK_SHIFT);
    ProgramHarness::KeyDown(VK_CONTROL);
  } else {
    ProgramHarness::KeyUp(VK_SHIFT);
    ProgramHarness::KeyUp(VK_CONTROL);
  }
}

// The menu, its save or load entry, then a slot: each click after the last
// screen had a moment to come, as a quick player makes them.
void RandomInput::SaveOrLoad() {
  ProgramHarness::RightClick(kStoryMiddle);
  Moment();
  ProgramHarness::Click(kControls[Below(kSaveAndLoadEntries)]);
  Moment();
  ProgramHarness::Click(kControls[kFirstSlotBar + Below(kSlotBars)]);
  Moment();
}

void RandomInput::Moment() { std::this_thread::sleep_for(std::chrono::milliseconds(200 + Below(400))); }

}  // namespace playthrough
