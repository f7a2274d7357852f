# Sourced by the desktop tests: a work directory and a virtual X display of their
# own (Xvfb picks a free display number, so tests may run side by side), the
# environment of the desktop backend, and cleanup of every process started.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A server counts as started once a client has been served by it: the display
# number alone was once written by a server that then answered no one. Without
# -noreset the server resets when its last client leaves, and a client that
# connects meanwhile can be refused.
start_virtual_display() {
  local attempt
  for attempt in 1 2 3; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -1 "$work/display")"
      for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    echo "Xvfb attempt $attempt did not answer: $(cat "$work/xvfb.log")" >&2
    kill "$xvfb_pid" 2>/dev/null || true
  done
  fail "Xvfb did not start"
}
start_virtual_display
export SDL_AUDIODRIVER=dummy ORVANE_BACKEND=sdl
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
