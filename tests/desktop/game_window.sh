# Sourced by the desktop tests that play the game: the program started from a
# copy in the work directory beside links to its data (the save files it writes
# stay out of the build), its window found, and looks at its client area.
# Needs virtual_display.sh first.

start_game() {  # program
  game="$work/game"
  mkdir "$game"
  cp "$1" "$game/"
  for entry in "$(dirname "$1")"/*; do
    case "$(basename "$entry")" in
      "$(basename "$1")" | SAVE*.DAT | CMakeFiles | *.cmake | *.a) ;;
      *) ln -s "$entry" "$game/" ;;
    esac
  done
  "$game/$(basename "$1")" &
  program_pid=$!
  pids+=("$program_pid")

  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window mapped"
    sleep 0.1
  done
  [ -n "$window" ] || fail "the window did not map"
  local position
  position=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  read -r left top <<<"$position"
  # The pointer stays off the buttons until a click, so none of them is lit.
  xdotool mousemove 0 0
}

# The whole screen into $work/screen.png; colours of client points from it, "r,g,b".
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
# Takes screenshots until `condition` (a command over the last one) holds, for up
# to `tenths` tenths of a second (times `time_scale`); fails with `what` otherwise.
await() {  # tenths, what, condition...
  local tenths=$(($1 * ${time_scale:-1})) what=$2
  shift 2
  for _ in $(seq "$tenths"); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    shoot
    "$@" && return
    sleep 0.1
  done
  fail "$what did not come"
}
# The program ends within ten seconds (times `time_scale`) with exit code 0.
expect_exit_zero() {  # what ended it
  for _ in $(seq $((100 * ${time_scale:-1}))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "$1: the program still runs"
  local code=0
  wait "$program_pid" || code=$?
  [ "$code" -eq 0 ] || fail "$1: exit code $code, expected 0"
}
click_at() {  # x, y in the client area; button (1 left, 3 right)
  xdotool mousemove $((left + $1)) $((top + $2)) sleep 0.1 click "${3:-1}"
}

# The start menu in full: "はじめから" unlit, the sky and the cliff of its picture.
menu_shown() {
  near "$(colour 415 248)" 237,222,188 && near "$(colour 40 40)" 87,71,117 && near "$(colour 60 400)" 110,99,64
}
# The message window's frame, on both sides, over whatever the stage shows.
message_window_shown() {
  near "$(colour 21 390)" 229,225,216 && near "$(colour 618 390)" 229,225,216
}
