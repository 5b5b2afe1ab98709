#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Vardomex's command line beside GNU units and qalc, in one run:
#   1. one conversion, start to exit (1 mile to metres), mean of many runs;
#   2. a batch of 100,000 conversions in one process;
#   3. peak memory (maximum resident set, /usr/bin/time -f %M) of both.
# Prints each figure and the ratio of each other converter to vardomex-cli.
#
#   bash bench/compare.sh [PATH/TO/vardomex-cli] [COUNT]
#
# qalc pauses after every line it reads in batch use, so its batch is run on
# QALC_COUNT lines (default 500) and scaled to COUNT; its CPU time is given
# too. RUNS sets the runs of the start-to-exit figure (default 100).
# Needs units, qalc and /usr/bin/time; hyperfine is used when installed.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/vardomex-cli}
count=${2:-100000}
qalc_count=${QALC_COUNT:-500}
runs=${RUNS:-100}
[ -x "$cli" ] || { echo "no vardomex-cli at $cli (build it or pass its path)" >&2; exit 2; }
for tool in units qalc /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

source "$here/lib.sh"
write_values "$count"
head -n "$qalc_count" "$work/values" | awk '{ printf "%s mi to m\n", $1 }' > "$work/qalc.in"

# "ELAPSED USER SYSTEM MAXRSS_KB" of one run of "$@", stdin from $1.
measure() {
  local in=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" < "$in" > "$work/out" 2> /dev/null
  cat "$work/time"
}
ratio() { printf '%.2f' "$(echo "scale=4; $1 / $2" | bc -l)"; }
field() { echo "$1" | cut -d' ' -f"$2"; }

# 1. One conversion as a whole process.
single() {
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/h.json" "$@" > /dev/null 2>&1
    python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000))' "$work/h.json"
  else
    local t0 t1
    t0=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
    t1=$(date +%s%N)
    echo "scale=2; ($t1 - $t0) / $runs / 1000000" | bc -l
  fi
}
s_cli=$(single "$cli 1 Mile Metre")
s_units=$(single "units -t '1 mile' m")
s_qalc=$(single "qalc -t '1 mi to m'")

# 2 and 3. The batch, with its peak memory.
b_cli=$(measure "$work/cli.in" "$cli")
[ "$(wc -l < "$work/out")" -eq "$count" ] || echo "warning: vardomex-cli wrote $(wc -l < "$work/out") lines" >&2
b_units=$(measure "$work/units.in" units -t)
[ "$(wc -l < "$work/out")" -eq "$count" ] || echo "warning: units wrote $(wc -l < "$work/out") lines" >&2
b_qalc=$(measure "$work/qalc.in" qalc -t)
scale=$(echo "scale=6; $count / $qalc_count" | bc -l)
two() { printf '%.2f' "$(echo "$1" | bc -l)"; }
q_elapsed=$(two "$(field "$b_qalc" 1) * $scale")
q_cpu=$(two "($(field "$b_qalc" 2) + $(field "$b_qalc" 3)) * $scale")
c_cpu=$(two "$(field "$b_cli" 2) + $(field "$b_cli" 3)")
u_cpu=$(two "$(field "$b_units" 2) + $(field "$b_units" 3)")
# A process too short for the clock's hundredths counts as 0.01 s.
nz() { if [ "$(echo "$1 < 0.01" | bc -l)" = 1 ]; then echo 0.01; else echo "$1"; fi; }

printf '%-34s %14s %14s %14s\n' "" "vardomex-cli" "units -t" "qalc -t"
printf '%-34s %14s %14s %14s\n' "one conversion, start to exit (ms)" "$s_cli" "$s_units" "$s_qalc"
printf '%-34s %14s %14s %14s\n' "  ratio to vardomex-cli" "1" "$(ratio "$s_units" "$s_cli")" "$(ratio "$s_qalc" "$s_cli")"
printf '%-34s %14s %14s %14s\n' "$count conversions, elapsed (s)" "$(field "$b_cli" 1)" "$(field "$b_units" 1)" "$q_elapsed*"
printf '%-34s %14s %14s %14s\n' "  ratio to vardomex-cli" "1" \
  "$(ratio "$(field "$b_units" 1)" "$(nz "$(field "$b_cli" 1)")")" "$(ratio "$q_elapsed" "$(nz "$(field "$b_cli" 1)")")"
printf '%-34s %14s %14s %14s\n' "$count conversions, CPU (s)" "$c_cpu" "$u_cpu" "$q_cpu*"
printf '%-34s %14s %14s %14s\n' "  ratio to vardomex-cli" "1" "$(ratio "$u_cpu" "$(nz "$c_cpu")")" \
  "$(ratio "$q_cpu" "$(nz "$c_cpu")")"
printf '%-34s %14s %14s %14s\n' "peak memory in the batch (KiB)" "$(field "$b_cli" 4)" "$(field "$b_units" 4)" \
  "$(field "$b_qalc" 4)"
printf '%-34s %14s %14s %14s\n' "  ratio to vardomex-cli" "1" "$(ratio "$(field "$b_units" 4)" "$(field "$b_cli" 4)")" \
  "$(ratio "$(field "$b_qalc" 4)" "$(field "$b_cli" 4)")"
echo "* qalc: $qalc_count lines measured, scaled to $count (it pauses after each line it reads)."
