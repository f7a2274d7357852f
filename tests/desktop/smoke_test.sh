#!/usr/bin/env bash
# The real program on a virtual X display, driven by real X input: the window
# maps with a 640 × 480 client and paints it; a second start hands over and
# exits 0; Shift+Escape and a close from the window manager end it with 0; the
# medium's "AUTORUN.EXE /play" starts the registered copy.
set -euo pipefail
program=$1
closer=$2

source "$(dirname "$0")/virtual_display.sh"

program_pid=
start_program() {
  "$program" &
  program_pid=$!
  pids+=("$program_pid")
}

# The program's window id, once it is mapped.
window_of_program() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "the window did not map"
}

expect_exit() {  # pid, expected code, what
  local code=0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  wait "$1" || code=$?
  [ "$code" -eq "$2" ] || fail "$3: exit code $code, expected $2"
}

# 1. The window maps with a 640 × 480 client, centred, and the view paints the
#    title's pictures into it (the screen around it stays black).
start_program
window=$(window_of_program)
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 640x480" || fail "client area: $geometry"
echo "$geometry" | grep -q "Position: 192,144" || fail "not centred: $geometry"
centre=0,0,0
for _ in $(seq 100); do
  import -window root "$work/screen.png"
  centre=$(convert "$work/screen.png" -crop 1x1+512+384 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
  [ "$centre" != "0,0,0" ] && break
  sleep 0.1
done
[ "$centre" != "0,0,0" ] || fail "the view is not painted"

# 2. A second start hands over to the first and exits with 0.
timeout 20 "$program" || fail "the second start ended with $?"
kill -0 "$program_pid" || fail "the first copy ended"

# 3. Shift+Escape ends the program with 0.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers shift+Escape
expect_exit "$program_pid" 0 "Shift+Escape"

# 4. A close from the window manager ends it with 0.
start_program
window=$(window_of_program)
"$closer" "$window"
expect_exit "$program_pid" 0 "close from the window manager"

# 5. The medium's AUTORUN.EXE with /play starts the registered copy and exits 0.
cp "$program" "$work/AUTORUN.EXE"
cat >"$work/installed" <<SCRIPT
#!/bin/sh
touch "$work/installed-started"
SCRIPT
chmod +x "$work/installed"
mkdir -p "$XDG_CONFIG_HOME/orvane"
engine_path="C:$(echo "$work/installed" | sed 's|/|\\\\\\\\|g')"
printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVANE.EXE]\n@="%s"\n' \
  "$engine_path" >"$XDG_CONFIG_HOME/orvane/registry"
timeout 20 "$work/AUTORUN.EXE" /PLAY || fail "AUTORUN.EXE /play ended with $?"
for _ in $(seq 50); do [ -e "$work/installed-started" ] && break; sleep 0.1; done
[ -e "$work/installed-started" ] || fail "the registered copy did not start"
echo "desktop smoke test passed"
