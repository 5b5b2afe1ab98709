#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What loading a catalogue costs: the instructions (callgrind) of one
# conversion as a whole process of vardomex-cli, with the shipped catalogue
# (built in), an edited copy of it (last comment byte changed, so scanned),
# and generated catalogues of 35 x 100 and 64 x 250 units (the limits of
# earlier versions and today's), each converting between its first two
# units. With a second program (an older build, say) both are measured; a
# catalogue beyond the older one's limits shows its status instead.
#
#   bash bench/catalogue_load.sh [PATH/TO/vardomex-cli] [PATH/TO/OTHER/vardomex-cli]
#
# Needs valgrind.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/vardomex-cli}
other=${2:-}
[ -x "$cli" ] || { echo "no vardomex-cli at $cli (build it or pass its path)" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is not installed" >&2; exit 2; }
source "$here/lib.sh"

generated_catalogue 35 100 > "$work/35x100.dat"
generated_catalogue 64 250 > "$work/64x250.dat"

# The instructions of one run, or "status N" when it fails.
instructions() {
  local status=0
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" > /dev/null 2> "$work/cg.err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "status $status"
  else
    sed -n 's/^summary: *//p' "$work/cg.out"
  fi
}

# The shipped catalogue beside the program, and an edited copy of it.
shipped_of() { echo "$(dirname "$1")/vardomex.dat"; }

measure() {
  local program=$1 shipped
  shipped=$(shipped_of "$program")
  cp "$shipped" "$work/edited.dat"
  printf '*x\r\n' >> "$work/edited.dat"
  printf '%s\n' "$program"
  printf '  %-28s %s\n' "shipped (built in)" "$(instructions "$program" 1 Mile Metre)"
  printf '  %-28s %s\n' "shipped, edited (scanned)" "$(instructions "$program" --catalogue "$work/edited.dat" 1 Mile Metre)"
  for size in 35x100 64x250; do
    printf '  %-28s %s\n' "generated $size" \
      "$(instructions "$program" --catalogue "$work/$size.dat" 1 "Unit 0-0" "Unit 0-1")"
  done
}

echo "instructions of one conversion as a whole process (callgrind):"
measure "$cli"
[ -z "$other" ] || measure "$other"
