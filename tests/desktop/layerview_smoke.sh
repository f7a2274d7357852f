#!/usr/bin/env bash
# The layer viewer on a virtual X display: a demo background fades in under the
# message window, a line of Japanese text is typed with the message inks, and
# a screenshot of the window shows the picture and the text.
set -euo pipefail
viewer=$1
demo=$2

source "$(dirname "$0")/virtual_display.sh"

# A failure keeps the screenshot for a person to look at.
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/screen.png" ]; then
    cp "$work/screen.png" "${TMPDIR:-/tmp}/layerview-smoke.png"
    echo "screenshot kept as ${TMPDIR:-/tmp}/layerview-smoke.png" >&2
  fi
  exit 1
}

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
