#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# vardomex-cli on batches of COUNT lines (default 1,000,000) in the shapes
# real work has, beside a C program doing the same name lookups and GNU
# units on the same lines:
#   one    one pair (miles to metres)
#   six    six pairs of six categories in rotation
#   eight  eight categories in rotation, temperatures among them
#   thirteen  thirteen kinds in rotation: the eight, three more factor
#          categories, Roman numerals, calendar dates and number bases
#   random 8,000 random pairs of the shipped catalogue, in turn
#   shuffled  the same 8,000 pairs, each line's drawn at random: no pair
#          follows another in any order
#   wide   5,000 random pairs of a generated catalogue of 35 x 100 units
#   widest 5,000 random pairs of one of 64 x 250 units, the catalogue's limits
#   spelled  everyday spellings: pairs of names, names in small letters and
#          aliases of one factor category, each line's drawn at random
#   distinct 100,000 distinct random pairs of the 64 x 250 catalogue, in turn
#   temperatures  every pair of two temperature units, in turn
# Every figure is the median of RUNS interleaved runs (default 5): each run
# times every program on every workload once, in turn. Also one conversion
# as a whole process (start, catalogue, convert, exit), with the shipped
# catalogue and with an edited copy of it, and with aliases (1 km mile),
# beside a C program doing one conversion, and the peak memory of every
# batch.
#
#   bash bench/cli_vs_units.sh [PATH/TO/vardomex-cli] [COUNT]
#
# GNU units takes the first UNITS_COUNT lines (default 200,000) of the
# workloads it can express (one, six, eight); its figure is throughput, so
# the shorter batch compares like for like. BENCH_WORK=DIR keeps the inputs
# and outputs in DIR. PROCESS_RUNS sets the runs of the whole-process figure
# (default 2000 of each program, in turn). Needs units, a C compiler and
# /usr/bin/time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/vardomex-cli}
count=${2:-1000000}
runs=${RUNS:-5}
units_count=${UNITS_COUNT:-200000}
process_runs=${PROCESS_RUNS:-2000}
[ -x "$cli" ] || { echo "no vardomex-cli at $cli (build it or pass its path)" >&2; exit 2; }
for tool in units cc /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

source "$here/lib.sh"
write_values "$count"

# The units of a catalogue as NAME<TAB>FACTOR<TAB>KIND<TAB>CATEGORY lines,
# from the program's own listing.
list_units() {
  "$cli" "$@" --list | while IFS=$'\t' read -r index kind name; do
    "$cli" "$@" --list "$index" | awk -F'\t' -v k="$kind" -v c="$index" '{ printf "%s\t%s\t%s\t%s\n", $2, $3, k, c }'
  done
}
list_units > "$work/shipped.units"

generated_catalogue 35 100 > "$work/wide.dat"
generated_catalogue 64 250 > "$work/widest.dat"
list_units --catalogue "$work/widest.dat" > "$work/widest.units"
list_units --catalogue "$work/wide.dat" > "$work/wide.units"

# PAIRS (FROM<TAB>TO<TAB>KIND lines) applied in rotation to the values.
rotate() {
  awk -F'\t' 'NR == FNR { i = n++; from[i] = $1; to[i] = $2; kind[i] = $3; next }
    { k = kind[(FNR - 1) % n]; v = $1
      if (k == "roman" || k == "base") v = int(v * 7) % 3999 + 1
      if (k == "date") v = sprintf("%04d-%02d-%02d", 1600 + int(v * 13) % 800, int(v) % 12 + 1, int(v * 3) % 28 + 1)
      printf "%s\t%s\t%s\n", v, from[(FNR - 1) % n], to[(FNR - 1) % n] }' "$1" "$work/values"
}

# N distinct random pairs of two units of one factor or temperature
# category, from a units listing.
random_pairs() {
  awk -F'\t' -v n="$2" -v seed="$3" '($3 == "factor" || $3 == "temperature") { name[$4, count[$4]++] = $1; cats[$4] = 1 }
    END { srand(seed); for (c in cats) list[m++] = c
      while (made < n) { c = list[int(rand() * m)]; a = name[c, int(rand() * count[c])]; b = name[c, int(rand() * count[c])]
        if (!((a, b) in seen)) { seen[a, b] = 1; made++; printf "%s\t%s\tfactor\n", a, b } } }' "$1"
}

cat > "$work/one.pairs" <<'P'
Mile	Metre	factor
P
cat > "$work/six.pairs" <<'P'
Mile	Metre	factor
Kilogram	Pound	factor
Litre	Millilitre	factor
Hour	Second	factor
Square metre	Hectare	factor
Kilometre per hour	Metre per second	factor
P
{ cat "$work/six.pairs"; printf 'Joule\tKilowatt-hour\tfactor\nDegrees Celsius\tDegrees Fahrenheit\ttemperature\n'; } \
  > "$work/eight.pairs"
# The code-converted kinds by position: Arabic to Roman, Gregorian to the
# other calendar, base 10 to base 2.
{ cat "$work/eight.pairs"
  printf 'Pascal\tBar\tfactor\nWatt\tKilowatt\tfactor\nDegree\tRadian\tfactor\n'
  awk -F'\t' '$3 != last { last = $3; p = 0 } { name[$3, p++] = $1 }
    END { printf "%s\t%s\troman\n%s\t%s\tdate\n%s\t%s\tbase\n", name["roman", 0], name["roman", 1],
            name["date", 0], name["date", 1], name["base", 8], name["base", 0] }' "$work/shipped.units"; } \
  > "$work/thirteen.pairs"

# The first N pairs of a list that convert 1 without an error (a name in
# two categories may need the category).
converting() {
  # shellcheck disable=SC2046
  awk -F'\t' '{ printf "1\t%s\t%s\n", $1, $2 }' "$1" | { "$cli" $(catalogue_of "$2") 2> /dev/null || true; } |
    paste "$1" - | awk -F'\t' -v n="$3" '$4 != "" && kept < n { kept++; printf "%s\t%s\t%s\n", $1, $2, $3 }'
}
catalogue_of() {
  case $1 in
    wide | widest) echo "--catalogue $work/$1.dat" ;;
    distinct) echo "--catalogue $work/widest.dat" ;;
  esac
}
random_pairs "$work/shipped.units" 9000 8000 > "$work/random.candidates"
converting "$work/random.candidates" random 8000 > "$work/random.pairs"
random_pairs "$work/wide.units" 5000 4097 > "$work/wide.pairs"
random_pairs "$work/widest.units" 5000 4097 > "$work/widest.pairs"
random_pairs "$work/widest.units" 100000 6425 > "$work/distinct.pairs"
awk -F'\t' '$3 == "temperature" { name[n++] = $1 }
  END { for (i = 0; i < n; i++) for (j = 0; j < n; j++) if (i != j) printf "%s\t%s\ttemperature\n", name[i], name[j] }' \
  "$work/shipped.units" > "$work/temperatures.pairs"

# Everyday spellings of the factor categories' units: their names, the
# names in small letters and the aliases of the alias file, each with its
# unit's factor (the C loop's table), then COUNT random pairs of two
# spellings of one category that convert.
"$cli" --list > "$work/categories"
awk -F'\t' 'FILENAME ~ /categories$/ { cat[$3] = $1; next }
  FILENAME ~ /shipped.units$/ { if ($3 != "factor") next; factor[$4, $1] = $2
    printf "%s\t%s\t%s\n", $1, $2, $4; if (tolower($1) != $1) printf "%s\t%s\t%s\n", tolower($1), $2, $4; next }
  /^#/ || NF != 3 || !($2 in cat) { next }
  ((cat[$2], $3) in factor) { printf "%s\t%s\t%s\n", $1, factor[cat[$2], $3], cat[$2] }' \
  "$work/categories" "$work/shipped.units" "$here/../data/vardomex.sym" | sort -u > "$work/spellings"
cut -f 1,2 "$work/spellings" > "$work/spelled.units"
awk -F'\t' -v n="$((count * 6 / 5))" '{ s[$3, c[$3]++] = $1; cats[$3] = 1 }
  END { srand(2494); for (k in cats) l[m++] = k
    for (i = 0; i < n; i++) { k = l[int(rand() * m)]; printf "%s\t%s\tfactor\n", s[k, int(rand() * c[k])], s[k, int(rand() * c[k])] } }' \
  "$work/spellings" > "$work/spelled.candidates"
converting "$work/spelled.candidates" spelled "$count" > "$work/spelled.pairs"
spelled_distinct=$(cut -f 1,2 "$work/spelled.pairs" | sort -u | wc -l)

workloads="one six eight thirteen random shuffled wide widest spelled distinct temperatures"
for w in one six eight thirteen random wide widest spelled distinct temperatures; do rotate "$work/$w.pairs" > "$work/$w.in"; done
awk -F'\t' 'NR == FNR { line[n++] = $1 "\t" $2; next }
  FNR == 1 { srand(8001) } { printf "%s\t%s\n", $1, line[int(rand() * n)] }' \
  "$work/random.pairs" "$work/values" > "$work/shuffled.in"

# The same lines for GNU units, where it has the units.
units_lines() {
  head -n "$units_count" "$work/values" | awk -v w="$1" 'BEGIN {
      n = split("mile kg liter hr m^2 km/hr J tempC", from, " "); split("m lb ml s hectare m/s kWh tempF", to, " ")
      k = (w == "one") ? 1 : (w == "six") ? 6 : 8 }
    { i = (NR - 1) % k + 1
      if (from[i] == "tempC") printf "tempC(%s)\n%s\n", $1, to[i]; else printf "%s %s\n%s\n", $1, from[i], to[i] }'
}
units_workloads="one six eight"
for w in $units_workloads; do units_lines "$w" > "$work/$w.units.in"; done

# The C reference: reads NAME<TAB>FACTOR lines, then converts each
# VALUE<TAB>FROM<TAB>TO line by the factors of the two names, found in a
# hash table, and prints it with %.10g. "loop --one VALUE" converts VALUE
# from miles to metres and ends: one conversion as a whole process.
cat > "$work/loop.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
enum { Slots = 1 << 14 };
static char* names[Slots];
static double factors[Slots];
static unsigned hash(const char* s) {
  unsigned h = 2166136261u;
  while (*s) h = (h ^ (unsigned char)*s++) * 16777619u;
  return h;
}
static double* find(const char* name, int add) {
  unsigned i = hash(name) & (Slots - 1);
  while (names[i] && strcmp(names[i], name) != 0) i = (i + 1) & (Slots - 1);
  if (!names[i]) {
    if (!add) return NULL;
    names[i] = strdup(name);
  }
  return &factors[i];
}
int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--one") == 0) return printf("%.10g\n", strtod(argv[2], NULL) * 1609.344) < 0;
  char line[1024];
  FILE* table = fopen(argv[1], "r");
  if (!table) return 2;
  while (fgets(line, sizeof line, table)) {
    char* tab = strchr(line, '\t');
    if (!tab) continue;
    *tab = 0;
    double* f = find(line, 1);
    if (*f == 0) *f = strtod(tab + 1, NULL);
  }
  fclose(table);
  while (fgets(line, sizeof line, stdin)) {
    char* from = strchr(line, '\t');
    char* to = from ? strchr(from + 1, '\t') : NULL;
    if (!to) continue;
    *from++ = 0;
    *to++ = 0;
    to[strcspn(to, "\r\n")] = 0;
    double* a = find(from, 0);
    double* b = find(to, 0);
    if (!a || !b || *a == 0) {
      putchar('\n');
      continue;
    }
    printf("%.10g\n", strtod(line, NULL) / *a * *b);
  }
  return 0;
}
C
cc -O2 -o "$work/loop" "$work/loop.c"

# seconds taken by "$@" with stdin from $1; its peak memory (KiB) in
# $work/mem
timed() {
  local in=$1; shift
  local t0=$EPOCHREALTIME
  /usr/bin/time -o "$work/mem" -f %M "$@" < "$in" > "$work/out" 2> /dev/null || true
  local t1=$EPOCHREALTIME
  echo "$t1 - $t0" | bc -l
}
table_of() {
  case $1 in
    wide | widest) echo "$work/$1.units" ;;
    distinct) echo "$work/widest.units" ;;
    spelled) echo "$work/spelled.units" ;;
    *) echo "$work/shipped.units" ;;
  esac
}

# Every line of every workload must convert: a name the catalogue lacks
# would time an error path.
for w in $workloads; do
  # shellcheck disable=SC2046
  "$cli" $(catalogue_of "$w") < "$work/$w.in" > /dev/null 2> "$work/err" || true
  [ -s "$work/err" ] && { echo "warning: workload $w: $(wc -l < "$work/err") lines fail, e.g. $(head -1 "$work/err")" >&2; }
done

: > "$work/times"
peak=0
for ((r = 0; r < runs; r++)); do
  for w in $workloads; do
    # shellcheck disable=SC2046
    t=$(timed "$work/$w.in" "$cli" $(catalogue_of "$w"))
    m=$(tail -n 1 "$work/mem")
    [ "$m" -gt "$peak" ] && peak=$m
    echo "cli $w $t" >> "$work/times"
    t=$(timed "$work/$w.in" "$work/loop" "$(table_of "$w")")
    echo "loop $w $t" >> "$work/times"
  done
  for w in $units_workloads; do
    t=$(timed "$work/$w.units.in" units -t)
    echo "units $w $t" >> "$work/times"
  done
done

# One conversion as a whole process: the programs started in turn,
# PROCESS_RUNS times each (after a few unmeasured rounds), so that changes
# in the machine's load fall on all alike; the median of each. vardomex-cli
# runs with the shipped catalogue, which it has built in, and with a copy
# whose last byte is changed, which it reads and scans as any other file.
cat > "$work/alternate.c" <<'C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static int by_value(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}
/* alternate RUNS PROGRAM ARGS... [-- PROGRAM ARGS...]...: median seconds of each */
int main(int argc, char** argv) {
  enum { Most = 8 };
  int runs = atoi(argv[1]), count = 1;
  char** commands[Most] = {argv + 2};
  for (int i = 2; i < argc; i++) {
    if (strcmp(argv[i], "--") != 0) continue;
    if (count == Most || i == argc - 1) return 2;
    argv[i] = NULL;
    commands[count++] = argv + i + 1;
  }
  if (runs < 1 || argc < 3) return 2;
  double* times[Most];
  for (int c = 0; c < count; c++) times[c] = malloc(sizeof(double) * runs);
  int quiet = open("/dev/null", O_WRONLY);
  for (int r = -10; r < runs; r++) {
    for (int c = 0; c < count; c++) {
      struct timespec t0, t1;
      clock_gettime(CLOCK_MONOTONIC, &t0);
      pid_t child = fork();
      if (child == 0) {
        dup2(quiet, 1);
        execv(commands[c][0], commands[c]);
        _exit(127);
      }
      int status;
      waitpid(child, &status, 0);
      clock_gettime(CLOCK_MONOTONIC, &t1);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
      if (r >= 0) times[c][r] = (t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) / 1e9;
    }
  }
  for (int c = 0; c < count; c++) {
    qsort(times[c], runs, sizeof(double), by_value);
    printf("%.9f\n", times[c][runs / 2]);
  }
  return 0;
}
C
cc -O2 -o "$work/alternate" "$work/alternate.c"
cp "$here/../data/vardomex.dat" "$work/edited.dat"
printf ' ' | dd of="$work/edited.dat" bs=1 seek=$(($(stat -c %s "$work/edited.dat") - 1)) conv=notrunc status=none
"$work/alternate" "$process_runs" "$cli" 1 Mile Metre -- "$cli" --catalogue "$work/edited.dat" 1 Mile Metre \
  -- "$work/loop" --one 1 -- "$cli" 1 km mile > "$work/process"
p_cli=$(sed -n 1p "$work/process")
p_edited=$(sed -n 2p "$work/process")
p_loop=$(sed -n 3p "$work/process")
p_alias=$(sed -n 4p "$work/process")

awk -v n="$count" -v un="$units_count" -v runs="$runs" -v peak="$peak" -v pc="$p_cli" -v pe="$p_edited" -v pl="$p_loop" -v pa="$p_alias" -v sd="$spelled_distinct" '
  function median(key,   k, i, j, t, v) {
    k = 0
    for (i = 1; i <= cnt[key]; i++) v[++k] = t_[key, i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  { key = $1 " " $2; t_[key, ++cnt[key]] = $3 }
  END {
    printf "batches of %d lines, medians of %d interleaved runs:\n", n, runs
    printf "  %-12s %10s %10s %9s %9s %10s\n", "workload", "cli us/ln", "C us/ln", "vs C", "vs one", "vs units"
    one = median("cli one") / n
    nw = split("one six eight thirteen random shuffled wide widest spelled distinct temperatures", ws, " ")
    for (i = 1; i <= nw; i++) {
      w = ws[i]; c = median("cli " w) / n; l = median("loop " w) / n
      u = ("units " w in cnt) ? sprintf("%9.1fx", (median("units " w) / un) / c) : "        -"
      printf "  %-12s %10.3f %10.3f %8.2fx %8.2fx %s\n", w, c * 1e6, l * 1e6, c / l, c / one, u
    }
    printf "  (vs C: time per line against the C loop; vs one: against the one-pair batch;\n"
    printf "   vs units: throughput against GNU units -t on the first %d lines;\n", un
    printf "   spelled: %d distinct pairs of spellings)\n", sd
    printf "peak memory of any batch: %.1f MiB\n", peak / 1024
    printf "one conversion as a whole process (median): vardomex-cli %.3f ms, C program %.3f ms, %.2fx\n",
      pc * 1000, pl * 1000, pc / pl
    printf "  with an edited copy of the catalogue (last byte changed, so scanned): %.3f ms, %.2fx\n",
      pe * 1000, pe / pl
    printf "  with aliases (1 km mile): %.3f ms, %.2fx\n", pa * 1000, pa / pl
  }' "$work/times"
