#!/usr/bin/env bash
# Many short stories under random input: each run is a new story in a fresh
# folder, pressed at random (clicks, keys, the menu, saves and loads, the skip
# keys) for SECONDS and then closed. A run fails when the program crashes, a
# sanitizer reports, a message box shows, or it does not end within a minute of
# its time (a hang); its whole output is kept in OUT_FOLDER.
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
  timeout --kill-after=10 $((seconds + 60)) "$program" --random="$seed" --limit="$seconds" "$data" >"$log" 2>&1
  status=$?
  if ((status != 0)); then
    failed=$((failed + 1))
    echo "seed $seed failed with status $status$( ((status == 124 || status == 137)) && echo ' (did not end)'):"
    tail -n 20 "$log"
  else
    saves=$((saves + $(sed -n 's/^slot files: //p' "$log")))
    rm -f "$log"
  fi
done
echo "$runs runs of $seconds s from seed $first: $failed failed, $saves slot files written, $(($(date +%s) - start)) s"
((failed == 0))
