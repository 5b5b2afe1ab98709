#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vardomex-cli on batches whose every line names one unit that is no unit,
# so that every line is answered with its suggestions:
#   mistyped  COUNT distinct names and aliases of the shipped catalogue
#          (default 100,000) with a letter dropped, doubled, changed or
#          swapped with the next, a plural added or taken away, the case
#          changed or a blank dropped, as FROM; a unit of Length as TO
#   widest 10,000 such names of a generated catalogue of 64 x 250 units
#          (the catalogue's limits), where thousands of names are close
#   long   1,000 names of 60,000 bytes (the longest a line may be), of
#          respellings ("metre", " uk ") and of catalogue names in a row
# Every figure is the median of RUNS interleaved runs (default 5), in
# microseconds a line, for vardomex-cli and, when OTHER names another build
# of it, that one on the same lines (the two outputs are compared: a
# difference is reported). With valgrind installed, also the instructions
# an unknown name costs with the shipped catalogue: a batch of 2,001 lines
# less one of 1, over 2,000, so the list of names made once is left out.
#
#   bash bench/suggestions.sh [PATH/TO/vardomex-cli] [OTHER] [COUNT]
#
# BENCH_WORK=DIR keeps the inputs and outputs in DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/vardomex-cli}
other=${2:-}
count=${3:-100000}
runs=${RUNS:-5}
[ -x "$cli" ] || { echo "no vardomex-cli at $cli (build it or pass its path)" >&2; exit 2; }
[ -z "$other" ] || [ -x "$other" ] || { echo "no vardomex-cli at $other" >&2; exit 2; }

source "$here/lib.sh"

# COUNT distinct mistyped forms of the names on stdin, each FROM of a line
# whose TO is $2; seeded, so every run and program sees the same lines.
mistype() {
  awk -v n="$1" -v to="$2" -v seed="$3" 'BEGIN { srand(seed) }
    { name[m++] = $0 }
    function pick(s) { return int(rand() * s) + 1 }
    END {
      letters = "abcdefghijklmnopqrstuvwxyz"
      while (made < n && tries++ < 50 * n) {
        s = name[int(rand() * m)]; l = length(s)
        if (l < 2) continue
        k = int(rand() * 8); i = pick(l - 1)
        if (k == 0) t = substr(s, 1, i - 1) substr(s, i + 1)
        else if (k == 1) t = substr(s, 1, i) substr(s, i)
        else if (k == 2) t = substr(s, 1, i - 1) substr(letters, pick(26), 1) substr(s, i + 1)
        else if (k == 3) t = substr(s, 1, i - 1) substr(s, i + 1, 1) substr(s, i, 1) substr(s, i + 2)
        else if (k == 4) t = s ~ /s$/ ? substr(s, 1, l - 1) : s "s"
        else if (k == 5) t = toupper(s) "s"
        else if (k == 6) { t = s; gsub(/ /, "", t); t = tolower(t) "x" }
        else t = substr(s, 1, i - 1) substr(letters, pick(26), 1) substr(s, i)
        if (t in seen) continue
        seen[t] = 1; made++
        printf "1\t%s\t%s\n", t, to
      }
    }'
}

# Keeps the lines of $1 that the program answers with "unknown unit".
unknown_only() {
  "$cli" "${@:2}" < "$1" 2>&1 > /dev/null | sed -n 's/^vardomex-cli: line \([0-9]*\): unknown unit .*/\1/p' > "$work/bad" || true
  awk 'NR == FNR { bad[$1] = 1; next } FNR in bad' "$work/bad" "$1"
}

"$cli" --names > "$work/names"
mistype "$count" Metre 28 < "$work/names" > "$work/mistyped.all"
unknown_only "$work/mistyped.all" > "$work/mistyped.in"
generated_catalogue 64 250 > "$work/widest.dat"
"$cli" --catalogue "$work/widest.dat" --names > "$work/widest.names"
mistype 10000 "Unit 0-0" 64 < "$work/widest.names" > "$work/widest.all"
unknown_only "$work/widest.all" --catalogue "$work/widest.dat" > "$work/widest.in"
awk 'BEGIN { srand(60)
  split("metre| uk |gramme| brit |Kilometre |s|-| (", part, "|")
  for (i = 0; i < 1000; i++) { s = ""; p = part[i % 8 + 1]; while (length(s) < 59990) s = s p
    printf "1\t%s%d\tMetre\n", substr(s, 1, 59990), i } }' > "$work/long.in"

catalogue_of() { [ "$1" = widest ] && echo "--catalogue $work/widest.dat" || true; }
lines_of() { wc -l < "$work/$1.in"; }

# microseconds a line taken by the program $1 on workload $2
timed() {
  local t0=$EPOCHREALTIME
  # shellcheck disable=SC2046
  "$1" $(catalogue_of "$2") < "$work/$2.in" > "$work/$2.$3.out" 2>&1 || true
  local t1=$EPOCHREALTIME
  echo "($t1 - $t0) * 1000000 / $(lines_of "$2")" | bc -l
}

workloads="mistyped widest long"
: > "$work/times"
for ((r = 0; r < runs; r++)); do
  for w in $workloads; do
    echo "cli $w $(timed "$cli" "$w" cli)" >> "$work/times"
    [ -n "$other" ] && echo "other $w $(timed "$other" "$w" other)" >> "$work/times"
  done
done

median() { awk -v p="$1" -v w="$2" '$1 == p && $2 == w { print $3 }' "$work/times" | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] }'; }
printf '%-10s %8s %12s' workload lines "cli µs/line"
[ -n "$other" ] && printf ' %14s %7s' "other µs/line" ratio
echo
for w in $workloads; do
  printf '%-10s %8d %12s' "$w" "$(lines_of "$w")" "$(median cli "$w")"
  if [ -n "$other" ]; then
    printf ' %14s %7.1f' "$(median other "$w")" "$(echo "$(median other "$w") / $(median cli "$w")" | bc -l)"
    cmp -s "$work/$w.cli.out" "$work/$w.other.out" || printf '  (outputs differ)'
  fi
  echo
done

if command -v valgrind > /dev/null; then
  head -n 2001 "$work/mistyped.in" > "$work/many.in"
  head -n 1 "$work/mistyped.in" > "$work/one.in"
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$1" < "$2" > /dev/null 2>&1 || true
    callgrind_annotate "$work/cg" 2> /dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
  }
  for p in cli other; do
    program=$cli
    [ $p = other ] && program=$other
    [ -n "$program" ] || continue
    many=$(instructions "$program" "$work/many.in")
    one=$(instructions "$program" "$work/one.in")
    echo "$p: $(( (many - one) / 2000 )) instructions a line of an unknown name ($one for a run of one such line)"
  done
fi
