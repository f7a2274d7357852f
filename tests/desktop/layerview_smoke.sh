#!/usr/bin/env bash
# The layer viewer on a virtual X display: a demo background fades in under the
# message window, a line of Japanese text is typed with the message inks, and
# a screenshot of the window shows the picture and the text.
set -euo pipefail
viewer=$1
demo=$2

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/screen.png" ] && cp "$work/screen.png" "${TMPDIR:-/tmp}/layerview-smoke.png" &&
    echo "screenshot kept as ${TMPDIR:-/tmp}/layerview-smoke.png" >&2
  exit 1
}

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy ORVANE_BACKEND=sdl
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"

archive="$demo/orvane.arc"
[ -f "$archive" ] || fail "no demo archive at $archive"
"$viewer" "$archive:B-01.PSD#昼" "$archive:TEXT.PSD#吹き出しなし" \
  --inks "$archive:TEXT.PSD:メッセージ文字" --text "ようこそ、Orvane へ。" --delay 10 --close-after 20000 \
  >"$work/out.log" 2>&1 &
pids+=($!)
viewer_pid=$!

for _ in $(seq 300); do grep -q "layerview: shown" "$work/out.log" && break; sleep 0.1; done
grep -q "layerview: shown" "$work/out.log" || fail "nothing shown: $(cat "$work/out.log")"

window=$(xdotool search --onlyvisible --pid "$viewer_pid" | head -1)
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 640x480" || fail "client area: $geometry"
left=$(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),.*/\1/p')
top=$(echo "$geometry" | sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p')
import -window root "$work/screen.png"

# Pixels that are neither black nor dark: the background reached the window.
lit=$(convert "$work/screen.png" -crop "640x300+$left+$top" -colorspace gray -threshold 20% -format '%[fx:int(mean*1000)]' info:)
[ "$lit" -gt 300 ] || fail "the background is not shown (lit share $lit/1000)"

# Light ink on the dark message window: the first text line was typed.
ink=$(convert "$work/screen.png" -crop "528x36+$((left + 56))+$((top + 344))" -colorspace gray -threshold 75% \
  -format '%[fx:int(mean*1000)]' info:)
[ "$ink" -gt 20 ] || fail "no text in the message window (ink share $ink/1000)"
echo "layerview: background lit $lit/1000, text ink $ink/1000"
