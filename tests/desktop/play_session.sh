#!/usr/bin/env bash
# A player's session on a virtual X display, by real X input only: the logos and
# the start menu, a new story read with clicks and Enter, the menu by a right
# click, a save to slot 3, reading on, a load of slot 3 that shows again what
# showed after saving, a skip to the first choice, its second answer by the
# keyboard, the music volume changed in the settings, and the way out through the
# menus with exit code 0 and the volume kept in SAVE00.DAT.
# On failure the screenshots are kept in the directory given as second argument;
# the third multiplies the waits for a sanitizer build's slowdown.
set -euo pipefail
program=$1
artefacts=$2
time_scale=${3:-1}

source "$(dirname "$0")/virtual_display.sh"
source "$(dirname "$0")/game_window.sh"

shots="$work/shots"
mkdir "$shots"
keep() { cp "$work/screen.png" "$shots/$1.png"; }
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/screen.png" ] && cp "$work/screen.png" "$shots/last.png"
  rm -rf "$artefacts" && mkdir -p "$artefacts" && cp "$shots"/*.png "$artefacts/" 2>/dev/null || true
  echo "screenshots kept in $artefacts" >&2
  exit 1
}

# The client area of the last screenshot without the wait sign, which twinkles.
still_frame() {
  convert "$work/screen.png" -crop "640x480+$left+$top" +repage -fill black -draw "rectangle 540 420 600 465" "$1"
}
same_frame() { still_frame "$work/frame.png" && [ "$(compare -metric AE "$work/frame.png" "$1" null: 2>&1)" = 0 ]; }
changed_frame() { ! same_frame "$1"; }

story_shown() { message_window_shown && ! game_menu_shown; }
game_menu_shown() { near "$(colour 460 112)" 243,232,207 && near "$(colour 460 332)" 243,232,207; }
save_screen_shown() { near "$(colour 170 65)" 113,74,77 && near "$(colour 520 445)" 243,232,206; }
load_screen_shown() { near "$(colour 170 65)" 34,68,103 && near "$(colour 520 445)" 243,232,206; }
settings_shown() { near "$(colour 70 40)" 18,28,52 && near "$(colour 220 360)" 247,206,110; }
plate_shown() { near "$(colour 220 312)" 221,109,85; }
answer_lit() { near "$(colour 44 $((361 + 36 * $1)))" 244,198,90; }  # answer 0, 1
music_option_lit() { near "$(colour $((230 + 36 * $1)) 165)" 254,231,178; }

# The frame held still over the last three looks (the wait sign masked): the
# story waits for the player, where a cancel input opens the menu.
held_frame() {
  if same_frame "$work/held.png"; then
    held_looks=$((held_looks + 1))
  else
    held_looks=0
    cp "$work/frame.png" "$work/held.png"
  fi
  ((held_looks >= 3))
}
await_held_frame() {
  rm -f "$work/held.png"
  held_looks=0
  await 200 "a page that holds still" held_frame
}

# Reads one page on: the click or key given, then a page that differs and has settled.
read_page() {  # xdotool arguments
  still_frame "$work/page.png"
  xdotool "$@"
  await 100 "the next page" changed_frame "$work/page.png"
  await_held_frame
}
open_game_menu() {
  await_held_frame
  click_at 320 240 3
  await 50 "the in-game menu" game_menu_shown
}

# 1. The logos pass, the start menu shows; a click starts a new story.
start_game "$program"
await 300 "the start menu" menu_shown
keep 01-start-menu
click_at 501 236
await 200 "the story's first page" story_shown
await_held_frame
keep 02-first-page

# 2. A few pages by clicks and Enter.
xdotool mousemove $((left + 320)) $((top + 240))
read_page click 1
read_page click 1
read_page key Return
shoot
keep 03-read

# 3. The menu by a right click, its save entry, slot 3; back to the story.
open_game_menu
keep 04-menu
click_at 522 112
await 50 "the save screen" save_screen_shown
keep 05-save-screen
click_at 320 260
# The program keeps its saves in the user's folder, named after the title's archive.
saves="$XDG_DATA_HOME/orvane/orvane"
slot_written() { [ "$(stat -c %s "$saves/SAVE03.DAT" 2>/dev/null || echo 0)" = 65536 ]; }
await 100 "slot 3 written" slot_written
keep 06-saved
click_at 545 445
await 50 "the story after saving" story_shown
xdotool mousemove $((left + 320)) $((top + 240))
await_held_frame
shoot
keep 07-after-saving
still_frame "$work/saved.png"

# 4. Reading on, then the menu's load entry and slot 3: the frame after saving again.
read_page click 1
read_page click 1
shoot
changed_frame "$work/saved.png" || fail "reading on did not change the page"
open_game_menu
click_at 522 156
await 50 "the load screen" load_screen_shown
keep 08-load-screen
click_at 320 260
await 300 "the frame seen after saving" same_frame "$work/saved.png"
keep 09-loaded

# 5. Skip (Shift+Ctrl held) to the first choice; its second answer by the keyboard.
xdotool mousemove $((left + 320)) $((top + 120))
# Skipping stops at a choice: the plate shows and the frame stands still. The
# keyboard's Down lights the first answer only there.
still_frame "$work/previous.png"
standing_still() {
  local result=1
  same_frame "$work/previous.png" && plate_shown && result=0
  cp "$work/frame.png" "$work/previous.png"
  return $result
}
at_choice=
for _ in $(seq 20); do
  xdotool keydown shift ctrl
  await 300 "a page that stands still" standing_still
  xdotool keyup shift ctrl
  xdotool key Down
  sleep 0.5
  shoot
  if answer_lit 0; then at_choice=1; break; fi
done
[ -n "$at_choice" ] || fail "skipping found no choice"
keep 10-choice
xdotool key Down
await 20 "the second answer lit" answer_lit 1
answer_lit 0 && fail "the first answer is still lit"
keep 11-second-answer
xdotool key Return
no_plate() { ! plate_shown; }
await 100 "the story after the choice" no_plate
keep 12-answered

# 6. The settings from the menu: music volume 5, OK.
open_game_menu
click_at 522 288
await 50 "the settings" settings_shown
music_option_lit 10 || fail "music volume is not at 10 at first"
click_at 410 177
xdotool mousemove $((left + 320)) $((top + 470))
volume_five() { music_option_lit 5 && ! music_option_lit 10; }
await 20 "music volume 5 lit alone" volume_five
keep 13-settings
click_at 370 430
await 50 "the story after the settings" story_shown

# 7. Out through the menus: back to the start menu, then its last entry ends the program.
open_game_menu
click_at 522 420
await 100 "the start menu again" menu_shown
keep 14-start-menu-again
click_at 501 444
expect_exit_zero "終了"
volume=$(od -An -t d4 -j 8 -N 4 "$saves/SAVE00.DAT" | tr -d ' ')
[ "$volume" = -5000 ] || fail "SAVE00.DAT keeps music volume $volume, expected -5000"
echo "play session passed"
