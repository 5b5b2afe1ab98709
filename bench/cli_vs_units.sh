#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times vardomex-cli against GNU units and a plain C loop on the same
# 100,000 values (miles to metres), each in one process, and one conversion
# as a whole process (start, catalogue load, convert, exit).
#
#   bash bench/cli_vs_units.sh [PATH/TO/vardomex-cli] [COUNT]
#
# Needs units (Debian package units) and a C compiler.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/vardomex-cli}
count=${2:-100000}
runs=${PROCESS_RUNS:-200}
[ -x "$cli" ] || { echo "no vardomex-cli at $cli (build it or pass its path)" >&2; exit 2; }
command -v units >/dev/null || { echo "units is not installed" >&2; exit 2; }

source "$here/lib.sh"
write_values "$count"

cat > "$work/loop.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  char line[512];
  if (argc > 1) return printf("%.10g\n", strtod(argv[1], NULL) * 1609.344) < 0;
  while (fgets(line, sizeof line, stdin)) printf("%.10g\n", strtod(line, NULL) * 1609.344);
  return 0;
}
C
cc -O2 -o "$work/loop" "$work/loop.c"

now() { date +%s.%N; }
# seconds taken by "$@" with stdin from $in and stdout to $out
timed() {
  local in=$1 out=$2; shift 2
  local t0 t1
  t0=$(now); "$@" < "$in" > "$out"; t1=$(now)
  echo "$t1 - $t0" | bc -l
}

t_cli=$(timed "$work/cli.in" "$work/cli.out" "$cli")
t_units=$(timed "$work/units.in" "$work/units.out" units -t)
t_loop=$(timed "$work/values" "$work/loop.out" "$work/loop")

lines() { wc -l < "$1" | tr -d ' '; }
[ "$(lines "$work/cli.out")" = "$count" ] || echo "warning: vardomex-cli wrote $(lines "$work/cli.out") lines" >&2
[ "$(lines "$work/units.out")" = "$count" ] || echo "warning: units wrote $(lines "$work/units.out") lines" >&2

# One conversion as a whole process, averaged over $runs runs.
# hyperfine, when installed, times without a shell in between.
process() {
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/h.json" "$*" > /dev/null 2>&1
    sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/h.json" | head -1
    return
  fi
  local t0 t1 i
  t0=$(now)
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  t1=$(now)
  echo "($t1 - $t0) / $runs" | bc -l
}
p_cli=$(process "$cli" 1 Mile Metre)
p_loop=$(process "$work/loop" 1)

awk -v n="$count" -v c="$t_cli" -v u="$t_units" -v l="$t_loop" \
    -v pc="$p_cli" -v pl="$p_loop" 'BEGIN {
  printf "batch of %d values, one process each:\n", n
  printf "  vardomex-cli  %8.3f s  %10.0f values/s\n", c, n / c
  printf "  units -t      %8.3f s  %10.0f values/s\n", u, n / u
  printf "  C loop        %8.3f s  %10.0f values/s\n", l, n / l
  printf "  vardomex-cli vs units: %.1fx the throughput (goal 10x or more)\n", u / c
  printf "  vardomex-cli vs C loop: %.2fx the time (goal 2x or less)\n", c / l
  printf "one conversion as a whole process (mean of runs):\n"
  printf "  vardomex-cli  %8.3f ms\n", pc * 1000
  printf "  C loop        %8.3f ms\n", pl * 1000
  printf "  vardomex-cli vs C loop: %.2fx the time (goal 2x or less)\n", pc / pl
}'
