#!/usr/bin/env bash
# The program's life on a real X display, one case per run:
#   signals        SIGTERM, SIGINT and SIGHUP close it as closing its frame does: exit 0 within 2 s
#   stopped-holder a start while the running copy is stopped answers within 2 s: a message, exit 1
#   lost-display   the X server killed under it: gone within 2 s, exit 1, a line on standard error
#   no-display     no usable display: "no display" on standard error, exit 1, and no copy left
#                  behind that a later start on a real display would hand over to
# Each case prints the times it measured. A sanitizer build runs slower: the
# limits are multiplied by the third argument.
set -euo pipefail
program=$1
case_name=$2
limit=$((2000 * ${3:-1}))

source "$(dirname "$0")/virtual_display.sh"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_program() {
  "$program" 2>"$work/program.err" &
  program_pid=$!
  pids+=("$program_pid")
}

# Up to 30 s: a loaded machine starts slowly. A copy that ended says why.
wait_for_window() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && return
    kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid" || true; fail "the program ended before its window mapped: $(cat "$work/program.err")" \
      "(the X server: $(xdotool getdisplaygeometry 2>&1); its log: $(cat "$work/xvfb.log"))"; }
    sleep 0.1
  done
  fail "the window did not map: $(cat "$work/program.err")"
}

# Waits up to `limit` ms for the program to end; sets `code` and `took` (ms since `since`).
await_end() {  # since, limit
  while kill -0 "$program_pid" 2>/dev/null && [ $(($(now_ms) - $1)) -lt "$2" ]; do sleep 0.02; done
  kill -0 "$program_pid" 2>/dev/null && fail "still running $2 ms later"
  took=$(($(now_ms) - $1))
  code=0
  wait "$program_pid" || code=$?
}

case "$case_name" in
  signals)
    for signal in TERM INT HUP; do
      start_program
      wait_for_window
      sent=$(now_ms)
      kill -s "$signal" "$program_pid"
      await_end "$sent" "$limit"
      [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code, expected 0: $(cat "$work/program.err")"
      echo "SIG$signal: exit 0 after $took ms"
    done
    ;;

  stopped-holder)
    start_program
    wait_for_window
    kill -s STOP "$program_pid"
    for _ in $(seq 100); do  # the stop takes effect a little after the signal is sent
      [ "$(awk '{print $3}' "/proc/$program_pid/stat")" = T ] && break
      sleep 0.02
    done
    for attempt in 1 2 3; do
      started=$(now_ms)
      code=0
      timeout 10 "$program" 2>"$work/second.err" || code=$?
      took=$(($(now_ms) - started))
      [ "$code" -eq 1 ] || fail "start $attempt beside a stopped copy: exit code $code, expected 1"
      [ "$took" -lt "$limit" ] || fail "start $attempt beside a stopped copy answered after $took ms"
      grep -q "process $program_pid.*does not answer" "$work/second.err" ||
        fail "start $attempt: no message naming the stopped copy: $(cat "$work/second.err")"
      echo "start $attempt beside a stopped copy: exit 1 after $took ms: $(cat "$work/second.err")"
    done
    kill -s CONT "$program_pid"
    timeout 10 "$program" || fail "a start once the copy goes on again ended with $?"
    ;;

  lost-display)
    start_program
    wait_for_window
    killed=$(now_ms)
    kill -s KILL "$xvfb_pid"
    await_end "$killed" "$limit"
    [ "$code" -eq 1 ] || fail "exit code $code, expected 1"
    grep -q "connection to the display was lost" "$work/program.err" ||
      fail "nothing on standard error: $(cat "$work/program.err")"
    echo "X server killed: exit 1 after $took ms: $(cat "$work/program.err")"
    ;;

  no-display)
    real_display=$DISPLAY
    check_no_display() {  # what, then the environment changes
      local what=$1
      shift
      local started code=0 took
      started=$(now_ms)
      env "$@" timeout 10 "$program" 2>"$work/none.err" || code=$?
      took=$(($(now_ms) - started))
      [ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "$what: exit code $code"
      grep -q "no display" "$work/none.err" || fail "$what: no message: $(cat "$work/none.err")"
      echo "$what: exit $code after $took ms: $(cat "$work/none.err")"
    }
    check_no_display "DISPLAY unset" -u DISPLAY -u WAYLAND_DISPLAY
    check_no_display "DISPLAY naming no server" -u WAYLAND_DISPLAY DISPLAY=:99999
    check_no_display "SDL_VIDEODRIVER=x11 without a display" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
    check_no_display "SDL_VIDEODRIVER=offscreen" SDL_VIDEODRIVER=offscreen
    # None of them holds the single instance: a start on the real display shows its window.
    DISPLAY=$real_display start_program
    wait_for_window
    ;;

  *) fail "unknown case $case_name" ;;
esac
echo "desktop session test $case_name passed"
