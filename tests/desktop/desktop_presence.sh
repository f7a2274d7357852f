#!/usr/bin/env bash
# How the program sits on an X desktop, one case per run:
#   class-icon   the window's class is the desktop entry's StartupWMClass and the
#                window carries the title's icon
#   screen-saver a program left waiting lets the screen saver start (the X
#                server's own, at a one-second timeout)
#   remembered   under a window manager (openbox): the window's size and
#                full-screen state at a normal end come back at the next start; --scale, --window and --fullscreen win
#                over them; a size larger than the desktop is clamped, a bad one
#                ignored
# The third argument multiplies the waits.
set -euo pipefail
program=$1
case_name=$2
time_scale=${3:-1}
entry="$(dirname "$0")/../../packaging/io.orvane.Orvane.desktop"

source "$(dirname "$0")/virtual_display.sh"
registry="$XDG_CONFIG_HOME/orvane/registry"

start_program() {  # options...
  "$program" "$@" 2>"$work/program.err" &
  program_pid=$!
  pids+=("$program_pid")
  window=
  for _ in $(seq $((300 * time_scale))); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window mapped: $(cat "$work/program.err")"
    sleep 0.1
  done
  fail "the window did not map: $(cat "$work/program.err")"
}
# A session's end: the program closes its frame and ends with 0.
end_program() {
  kill -TERM "$program_pid"
  local code=0
  for _ in $(seq $((100 * time_scale))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$program_pid" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code at the session's end: $(cat "$work/program.err")"
}
window_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# The size the window settles at within a few seconds.
expect_size() {  # size, what
  local size
  for _ in $(seq $((50 * time_scale))); do
    size=$(window_size)
    [ "$size" = "$1" ] && return
    sleep 0.1
  done
  fail "$2: the window is $size, expected $1"
}
kept() {  # value name: its number in the registry, or "none"
  local line
  line=$(grep -i "^\"$1\"=dword:" "$registry" 2>/dev/null | tail -1 || true)
  [ -n "$line" ] && echo $((16#${line#*dword:})) || echo none
}
keep() {  # width, height: written as a previous run would have
  mkdir -p "$(dirname "$registry")"
  printf '[HKEY_CURRENT_USER\\Software\\Orvane]\n"WindowWidth"=dword:%08x\n"WindowHeight"=dword:%08x\n' "$1" "$2" >"$registry"
}

case "$case_name" in
  class-icon)
    start_program
    class=$(grep '^StartupWMClass=' "$entry" | cut -d= -f2)
    [ -n "$class" ] || fail "the desktop entry has no StartupWMClass"
    wm_class=$(xprop -id "$window" WM_CLASS)
    [ "$wm_class" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] || fail "$wm_class, expected the class $class"
    # The property's first two numbers are the first picture's width and height.
    icon=$(xprop -id "$window" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON)
    read -r _ icon_width icon_height <<<"$icon"
    [ "${icon_width:-0}" -gt 0 ] && [ "${icon_height:-0}" -gt 0 ] || fail "no icon on the window: $icon"
    end_program
    echo "class-icon: WM_CLASS $class as the desktop entry's, an icon of ${icon_width}x$icon_height"
    ;;

  screen-saver)
    python3 - arm <<'PYTHON' || fail "the X server's screen saver cannot be set"
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XSetScreenSaver.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x11.XOpenDisplay(None)
x11.XSetScreenSaver(display, 1, 0, 2, 2)  # a second's timeout, the server's default blanking
x11.XSync(display, 0)
PYTHON
    start_program
    xdotool mousemove 0 0
    state=
    for _ in $(seq $((50 * time_scale))); do
      sleep 0.1
      state=$(python3 - <<'PYTHON'
import ctypes
class Info(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong), ("event_mask", ctypes.c_ulong)]
x11, xss = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXss.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Info)]
display = x11.XOpenDisplay(None)
info = Info()
xss.XScreenSaverQueryInfo(display, x11.XDefaultRootWindow(display), ctypes.byref(info))
print({0: "off", 1: "on", 3: "disabled"}.get(info.state, info.state))
PYTHON
      )
      [ "$state" = on ] && break
    done
    [ "$state" = on ] || fail "the screen saver is $state five seconds after its one-second timeout"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.err")"
    end_program
    echo "screen-saver: started while the program waited"
    ;;

  remembered)
    # Full screen is the window manager's to grant.
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    # The first run on a 1024 x 768 desktop: the largest whole scale within 85 % of it.
    start_program
    expect_size 640x480 "the first run"
    xdotool windowsize "$window" 900 700
    expect_size 900x700 "the resize"
    end_program
    [ "$(kept WindowWidth)x$(kept WindowHeight)" = 900x700 ] || fail "kept $(kept WindowWidth)x$(kept WindowHeight), not 900x700"
    [ "$(kept FullScreen)" = 0 ] || fail "kept full screen $(kept FullScreen) after a run in a window"

    start_program
    expect_size 900x700 "the next run"
    end_program
    start_program --scale 1
    expect_size 640x480 "--scale 1 over the kept size"
    end_program

    # Full screen at the end comes back, over the kept window size, which stays.
    keep 900 700
    start_program --fullscreen
    expect_size 1024x768 "--fullscreen"
    end_program
    [ "$(kept FullScreen)" = 1 ] || fail "kept full screen $(kept FullScreen) after a run in full screen"
    [ "$(kept WindowWidth)x$(kept WindowHeight)" = 900x700 ] || fail "full screen kept as the window's size"
    start_program
    expect_size 1024x768 "the run after one that ended in full screen"
    end_program
    start_program --window
    expect_size 900x700 "--window after full screen"
    end_program

    # Larger than the desktop: clamped to it; bad sizes: the first run's.
    keep 4000 3000
    start_program
    expect_size 1024x768 "a kept 4000x3000"
    end_program
    for bad in "0 0" "100 80" "70000 700"; do
      keep $bad
      start_program
      expect_size 640x480 "a kept ${bad/ /x}"
      end_program
    done
    printf '\0\377 damaged' >"$registry"
    start_program
    expect_size 640x480 "a damaged registry"
    end_program
    echo "remembered: size and full screen kept across runs, options over them, clamped and bad sizes as expected"
    ;;

  *) fail "no case $case_name" ;;
esac
