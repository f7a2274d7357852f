#!/usr/bin/env bash
# Every picture of the gallery can be completed: five routes of the story, each
# played headless from a new story, together see every entry of the gallery.
# usage: gallery_test.sh PLAYTHROUGH DATA_FOLDER
set -euo pipefail
program=$1
data=$2
routes=(
  "0 2 1 1 0 1 0 0 0 0 0 0 1 0 0 1"          # Nessel's ending
  "1 2 2 1 2 0 0 0 0 0 1 1 1 1 0"            # Tava's ending
  "1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 1"        # Porvin's second ending
  "0 0 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0"      # Quilbe's ending, inviting Osuku on the roof (c_03c)
  "1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 1 0"        # Porvin's ending, walking to the cape and shopping (a_01b, a_03b1)
)
seen=()
total=0
for route in "${routes[@]}"; do
  # shellcheck disable=SC2086 # the answers are words
  if ! output=$("$program" --limit=200 "$data" $route); then
    echo "route $route did not end cleanly:"
    echo "$output"
    exit 1
  fi
  total=$(sed -n 's/^gallery entries: //p' <<<"$output")
  read -r -a entries <<<"$(sed -n 's/^gallery entries seen://p' <<<"$output")"
  seen+=("${entries[@]}")
done
unseen=$(comm -23 <(seq 0 $((total - 1)) | sort) <(printf '%s\n' "${seen[@]}" | sort -u))
if [[ -n $unseen ]]; then
  echo "gallery entries no route shows:" $unseen
  exit 1
fi
echo "all $total gallery entries seen on ${#routes[@]} routes"
