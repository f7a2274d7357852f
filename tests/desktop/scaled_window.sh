#!/usr/bin/env bash
# The window that scales, under a window manager (openbox) on a virtual display:
# the first window is 640 × 480 on a 1024 × 768 desktop, and each later run's
# starts at the size the run before ended at; resized by X requests to
# three sizes (1.5×, bars left and right, bars above and below), the start menu
# shows scaled with its aspect kept and black bars, and a real click on
# "はじめから" at each size starts the story. The screenshots of each size are
# kept in the directory given as second argument; the third multiplies the waits.
set -euo pipefail
program=$1
artefacts=$2
time_scale=${3:-1}

source "$(dirname "$0")/virtual_display.sh"
source "$(dirname "$0")/game_window.sh"
rm -rf "$artefacts" && mkdir -p "$artefacts"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/screen.png" ] && cp "$work/screen.png" "$artefacts/last.png"
  exit 1
}

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

# The window's own pixels (no frame), and the stage's pixels in it: the picture
# fitted with its aspect, centred; a stage pixel's colour is taken at its centre.
shoot() { import -window "$window" "$work/screen.png"; }
window_size() {
  xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}
fit() {  # width, height: sets fx fy fw fh
  if (($1 * 480 <= $2 * 640)); then
    fw=$1 fh=$(($1 * 480 / 640))
  else
    fh=$2 fw=$(($2 * 640 / 480))
  fi
  fx=$((($1 - fw) / 2)) fy=$((($2 - fh) / 2))
}
wx() { echo $((fx + (2 * $1 + 1) * fw / 1280)); }
wy() { echo $((fy + (2 * $1 + 1) * fh / 960)); }
colour() {  # x, y on the stage
  pixel "$(wx "$1")" "$(wy "$2")"
}
pixel() {  # x, y in the window
  convert "$work/screen.png" -crop "1x1+$1+$2" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
click_at() {  # x, y on the stage
  xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")" sleep 0.1 click 1
}
# The message window's frame is a thin line: filtered, its colour lies on one of
# the window pixels around the stage pixel's centre.
frame_near() {  # x, y on the stage
  local x y
  x=$(wx "$1") y=$(wy "$2")
  for dx in -1 0 1; do near "$(pixel $((x + dx)) "$y")" 229,225,216 && return; done
  return 1
}
story_shown() { ! menu_shown && frame_near 21 390 && frame_near 618 390; }
bars_black() {  # the first and last column or row outside the picture
  if ((fx > 0)); then
    near "$(pixel 0 $((height / 2)))" 0,0,0 && near "$(pixel $((width - 1)) $((height / 2)))" 0,0,0
  elif ((fy > 0)); then
    near "$(pixel $((width / 2)) 0)" 0,0,0 && near "$(pixel $((width / 2)) $((height - 1)))" 0,0,0
  fi
}
menu_scaled() { menu_shown && bars_black; }

run=0
expected=640x480  # nothing kept yet
for size in 960x720 1000x700 800x750; do
  run=$((run + 1))
  rm -rf "$work/game"
  start_game "$program"
  read -r width height <<<"$(window_size)"
  [ "${width}x$height" = "$expected" ] || fail "run $run starts at ${width}x$height on a 1024x768 desktop, not $expected"

  # 1. Resized by an X request; the window manager grants it.
  xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
  for _ in $(seq 50); do
    read -r width height <<<"$(window_size)"
    [ "${width}x$height" = "$size" ] && break
    sleep 0.1
  done
  [ "${width}x$height" = "$size" ] || fail "the window is ${width}x$height after asking for $size"
  fit "$width" "$height"

  # 2. The start menu, scaled, with black bars where the picture does not reach.
  await 300 "the start menu at $size" menu_scaled
  cp "$work/screen.png" "$artefacts/$run-menu-$size.png"

  # 3. A real click on "はじめから" starts the story.
  click_at 501 236
  await 200 "the story after the click at $size" story_shown
  cp "$work/screen.png" "$artefacts/$run-story-$size.png"

  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers shift+Escape
  expect_exit_zero "Shift+Escape at $size"
  expected=$size  # kept at the normal end for the next run
done
echo "scaled window test passed; screenshots in $artefacts"
