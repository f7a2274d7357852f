/*
 * Turns keyboard and mouse messages into events that another thread can wait on, one event per
 * accepted input. Three constant tables say which message counts and which key code it stands for;
 * SetUpWatches copies them into watches of the base poller, whose HandleMessage sets the events.
 * WaitGroup maps the signalled event's index back to the same table row, so watches, events and
 * specs must keep the same order.
 */
#include "engine/window/user_input_poller.h"

#include <iterator>

#include "engine/window/private_messages.h"

namespace VRN {

// Declared outside the unnamed namespace because the header's Group points to this same type.
struct WatchSpec {
  DWORD mask;
  UINT message;
  WPARAM wParam;
  int answer;
};

namespace {

constexpr DWORD kKey = CMessageWatch::kMessage | CMessageWatch::kWParam;

// Escape is matched as the character 0x1B, which exists only after TranslateMessage has handled
// the key press; numpad 0 is matched as a key-down. Row order is priority when several events are
// set.
constexpr WatchSpec kCancel[] = {
    {kKey, WM_CHAR, 0x1B, VK_ESCAPE},
    {kKey, WM_KEYDOWN, VK_NUMPAD0, VK_NUMPAD0},
    {CMessageWatch::kMessage, WM_RCLICK, 0, VK_RBUTTON},
};

constexpr WatchSpec kConfirm[] = {
    {kKey, WM_KEYDOWN, VK_RETURN, VK_RETURN},
    {kKey, WM_KEYDOWN, VK_SPACE, VK_SPACE},
    {CMessageWatch::kMessage, WM_LCLICK, 0, VK_LBUTTON},
};

// The numpad codes arrive only with Num Lock on; without it those keys send the arrow codes listed
// above them.
constexpr WatchSpec kNavigation[] = {
    {kKey, WM_KEYDOWN, VK_LEFT, VK_LEFT},       {kKey, WM_KEYDOWN, VK_RIGHT, VK_RIGHT},
    {kKey, WM_KEYDOWN, VK_UP, VK_UP},           {kKey, WM_KEYDOWN, VK_DOWN, VK_DOWN},
    {kKey, WM_KEYDOWN, VK_NUMPAD4, VK_NUMPAD4}, {kKey, WM_KEYDOWN, VK_NUMPAD6, VK_NUMPAD6},
    {kKey, WM_KEYDOWN, VK_NUMPAD8, VK_NUMPAD8}, {kKey, WM_KEYDOWN, VK_NUMPAD2, VK_NUMPAD2},
    {kKey, WM_KEYDOWN, VK_TAB, VK_TAB},         {kKey, WM_KEYDOWN, VK_PRIOR, VK_PRIOR},
    {kKey, WM_KEYDOWN, VK_NEXT, VK_NEXT},       {kKey, WM_KEYDOWN, VK_HOME, VK_HOME},
    {kKey, WM_KEYDOWN, VK_END, VK_END},
};

// The counts size the header's arrays and bound the loops over these tables, so a row added here
// needs its count raised there.
static_assert(std::size(kCancel) == CWindowHandlerUserInputPoller::kCancelWatches);
static_assert(std::size(kConfirm) == CWindowHandlerUserInputPoller::kConfirmWatches);
static_assert(std::size(kNavigation) == CWindowHandlerUserInputPoller::kNavigationWatches);

}  // namespace

CWindowHandlerUserInputPoller::CWindowHandlerUserInputPoller() { SetUpWatches(); }

CWindowHandlerUserInputPoller::~CWindowHandlerUserInputPoller() {
  Release();  // no message reaches the watches while they go
  // Must happen here: these watches are destroyed before the base destructor walks its list.
  RemoveWatches();
  for (CEventHolder& event : cancelEvents_) event.Close();
  for (CEventHolder& event : confirmEvents_) event.Close();
  for (CEventHolder& event : navigationEvents_) event.Close();
}

void CWindowHandlerUserInputPoller::SetUpWatches() {
  const Group groups[] = {{cancelWatches_, cancelEvents_, kCancel, kCancelWatches},
                          {confirmWatches_, confirmEvents_, kConfirm, kConfirmWatches},
                          {navigationWatches_, navigationEvents_, kNavigation, kNavigationWatches}};
  for (const Group& group : groups) {
    for (int i = 0; i < group.count; ++i) {
      CMessageWatch& watch = group.watches[i];
      const WatchSpec& spec = group.specs[i];
      watch.event = group.events[i].Create(TRUE, FALSE);
      watch.mask = spec.mask;
      watch.message = spec.message;
      watch.wParam = static_cast<DWORD>(spec.wParam);
      watch.lParam = 0;
      watch.callback = nullptr;
      // Added last, since from here on a message may be compared with the watch.
      AddWatch(&watch);
    }
  }
}

void CWindowHandlerUserInputPoller::RemoveWatches() {
  for (CMessageWatch& watch : cancelWatches_) RemoveWatch(&watch);
  for (CMessageWatch& watch : confirmWatches_) RemoveWatch(&watch);
  for (CMessageWatch& watch : navigationWatches_) RemoveWatch(&watch);
}

void CWindowHandlerUserInputPoller::ResetWatches() {
  RemoveWatches();
  SetUpWatches();
}

int CWindowHandlerUserInputPoller::WaitGroup(const Group& group, DWORD milliseconds, int reset) {
  // Sized for the largest group; the others fill only the front.
  HANDLE events[kNavigationWatches];
  for (int i = 0; i < group.count; ++i) events[i] = group.events[i].Get();
  const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(group.count), events, FALSE, milliseconds);
  // WAIT_TIMEOUT is 258 and WAIT_FAILED is 0xFFFFFFFF, both above any group's count.
  if (result >= WAIT_OBJECT_0 + static_cast<DWORD>(group.count)) return 0;  // time-out or failure
  // Clears the whole group, so other inputs pending in it are dropped too. Without a reset the
  // next wait returns at once with the same answer.
  if (reset)
    for (int i = 0; i < group.count; ++i) ResetEvent(events[i]);
  // With Space and a left click both pending in the confirm group the result is index 1, so the
  // answer is VK_SPACE.
  return group.specs[result - WAIT_OBJECT_0].answer;
}

int CWindowHandlerUserInputPoller::WaitCancel(DWORD milliseconds, int reset) {
  return WaitGroup({cancelWatches_, cancelEvents_, kCancel, kCancelWatches}, milliseconds, reset);
}

int CWindowHandlerUserInputPoller::WaitConfirm(DWORD milliseconds, int reset) {
  return WaitGroup({confirmWatches_, confirmEvents_, kConfirm, kConfirmWatches}, milliseconds, reset);
}

int CWindowHandlerUserInputPoller::WaitNavigation(DWORD milliseconds, int reset) {
  return WaitGroup({navigationWatches_, navigationEvents_, kNavigation, kNavigationWatches}, milliseconds, reset);
}

}  // namespace VRN
