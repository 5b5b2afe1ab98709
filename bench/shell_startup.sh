#!/bin/bash
# SPDX-License-Identifier: MIT
# Times the window program as a whole process on the headless backend: start
# with a catalogue of 35 categories, show the main window, close, write the
# settings. Usage: bench/shell_startup.sh [BIN_DIR] (default build/bin).
set -euo pipefail
bin=${1:-$(dirname "$0")/../build/bin}
[ -x "$bin/vardomex" ] || { echo "no program at $bin/vardomex" >&2; exit 1; }
dir=$(mktemp -d /tmp/vardomex-startup-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$bin/vardomex" "$dir/"

# 35 categories of 40 units each, every unit with its own description.
{
  for c in $(seq 1 35); do
    printf 'CCategory %d\\\r\n' "$c"
    for u in $(seq 1 40); do printf ' Unit %d.%d\\ %d.5 %d\r\n' "$c" "$u" "$u" "$((c * 100 + u))"; done
  done
  printf 'Z\r\n'
} > "$dir/vardomex.dat"
{
  for n in $(seq 101 3540); do printf '_%d\r\n.Description of unit %d.\r\n*\r\n' "$n" "$n"; done
} > "$dir/vardinfo.dat"
# The Info window shown too, so its description is read at start.
printf '[Vardomex]\r\nDisplayInfoWindow=1\r\nCategoryCursel=34\r\n' > "$dir/vardomex.ini"

cd "$dir"
export VARDOMEX_PLATFORM=headless
./vardomex < /dev/null | tail -n 1 | grep -qx 'exit 0' || { echo "the program did not close normally" >&2; exit 1; }
if command -v hyperfine > /dev/null; then
  hyperfine --warmup 5 --runs 200 --style basic './vardomex < /dev/null > /dev/null'
else
  runs=200
  start=$(date +%s%N)
  for _ in $(seq $runs); do ./vardomex < /dev/null > /dev/null; done
  end=$(date +%s%N)
  echo "mean: $(( (end - start) / runs / 1000 )) us per run ($runs runs)"
fi
