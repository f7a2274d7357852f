#!/usr/bin/env bash
# Many short stories under random input: each run is a new story in a fresh
# folder, pressed at random (clicks, keys, the menu, saves and loads, the skip
# keys) for SECONDS and then closed. A run fails when the program crashes, a
# sanitizer reports, a message box shows, or it does not end within a minute of
# its time (a hang: the threads' stacks are added when gdb is there); its whole
# output is kept in OUT_FOLDER.
# usage: random_runs.sh PLAYTHROUGH DATA_FOLDER RUNS SECONDS OUT_FOLDER [FIRST_SEED]
set -uo pipefail
program=$1
data=$2
runs=$3
seconds=$4
out=$5
first=${6:-1}
mkdir -p "$out"
failed=0
saves=0
start=$(date +%s)
for ((seed = first; seed < first + runs; ++seed)); do
  log="$out/seed-$seed.log"
  "$program" --random="$seed" --limit="$seconds" "$data" >"$log" 2>&1 &
  pid=$!
  deadline=$(($(date +%s) + seconds + 60))
  while kill -0 "$pid" 2>/dev/null && (($(date +%s) < deadline)); do sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then
    if command -v gdb >/dev/null; then gdb -p "$pid" -batch -ex "thread apply all bt" >>"$log" 2>&1; fi
    kill -9 "$pid"
  fi
  wait "$pid"
  status=$?
  if ((status != 0)); then
    failed=$((failed + 1))
    echo "seed $seed failed with status $status$( ((status == 137)) && echo ' (did not end)'):"
    tail -n 20 "$log"
  else
    saves=$((saves + $(sed -n 's/^slot files: //p' "$log")))
    rm -f "$log"
  fi
done
echo "$runs runs of $seconds s from seed $first: $failed failed, $saves slot files written, $(($(date +%s) - start)) s"
((failed == 0))
