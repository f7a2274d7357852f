#!/usr/bin/env bash
# The real program on a virtual X display: once the logos have passed and the
# start menu shows, a real pointer click on "はじめから" leaves the menu and the
# story's first page shows its message window.
set -euo pipefail
program=$1

source "$(dirname "$0")/virtual_display.sh"

# The program runs from a copy in the work directory beside links to its data, so
# the system data it writes on leaving the story stays out of the build.
game="$work/game"
mkdir "$game"
cp "$program" "$game/"
for entry in "$(dirname "$program")"/*; do
  case "$(basename "$entry")" in
    "$(basename "$program")" | SAVE*.DAT | CMakeFiles | *.cmake | *.a) ;;
    *) ln -s "$entry" "$game/" ;;
  esac
done
"$game/$(basename "$program")" &
program_pid=$!
pids+=("$program_pid")

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the window did not map"
position=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r left top <<<"$position"
# The pointer stays off the buttons until the click, so none of them is lit.
xdotool mousemove 0 0

# Colours of client points in the last screenshot, "r,g,b" each.
shoot() { import -window root "$work/screen.png"; }
colour() {  # x, y in the client area
  convert "$work/screen.png" -crop "1x1+$((left + $1))+$((top + $2))" \
    -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
near() {  # colour, expected colour: each channel within 12
  local a b
  IFS=, read -r -a a <<<"$1"
  IFS=, read -r -a b <<<"$2"
  for i in 0 1 2; do
    local d=$((a[i] - b[i]))
    [ "${d#-}" -le 12 ] || return 1
  done
}
# The start menu in full: "はじめから" unlit, the sky and the cliff of its picture.
menu_shown() {
  near "$(colour 415 248)" 237,222,188 && near "$(colour 40 40)" 87,71,117 && near "$(colour 60 400)" 110,99,64
}
# The message window of the story's first page.
message_window_shown() {
  near "$(colour 60 400)" 29,46,76 && near "$(colour 320 440)" 21,34,59
}

# 1. The start menu shows once the logos have passed.
shown=
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the start menu"
  shoot
  if menu_shown; then shown=1; break; fi
  sleep 0.1
done
[ -n "$shown" ] || fail "the start menu did not show: $(colour 415 248) $(colour 40 40) $(colour 60 400)"

# 2. A real click on "はじめから" leaves the menu for the story.
xdotool mousemove $((left + 501)) $((top + 236))
xdotool click 1
left_menu=
for _ in $(seq 200); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the click"
  shoot
  if ! menu_shown && message_window_shown; then left_menu=1; break; fi
  sleep 0.1
done
[ -n "$left_menu" ] || fail "the click on はじめから did not leave the start menu: $(colour 415 248) $(colour 60 400)"

# 3. Shift+Escape still ends it with 0.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers shift+Escape
code=0
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
wait "$program_pid" || code=$?
[ "$code" -eq 0 ] || fail "Shift+Escape: exit code $code, expected 0"
echo "start menu click test passed"
