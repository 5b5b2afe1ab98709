# SPDX-License-Identifier: MIT
# Sourced by the scripts that time vardomex-cli against other converters:
# a scratch folder $work, removed on exit (kept when BENCH_WORK names it, so
# the generated inputs can be profiled), and the same input values for
# every converter.

if [ -n "${BENCH_WORK:-}" ]; then
  work=$BENCH_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# Writes COUNT values of varied magnitudes and digit counts to $work/values,
# and the same values as miles to metres for vardomex-cli ($work/cli.in) and
# for units ($work/units.in).
write_values() {
  awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "%.6g\n", (i * 7919 % 100003) * 0.0137 + i / 1000 }' \
    > "$work/values"
  awk '{ printf "%s\tMile\tMetre\n", $1 }' "$work/values" > "$work/cli.in"
  awk '{ printf "%s mile\nm\n", $1 }' "$work/values" > "$work/units.in"
}

# A catalogue of CATEGORIES x UNITS units with unique names and random
# factors, on standard output: 35 x 100 were the limits of earlier
# versions, 64 x 250 are today's.
generated_catalogue() {
  awk -v cats="$1" -v units="$2" 'BEGIN {
    srand(35100)
    for (c = 0; c < cats; c++) {
      printf "CCategory %d\\\r\n", c
      for (u = 0; u < units; u++) printf " Unit %d-%d\\%.15g %d\r\n", c, u, exp(rand() * 30 - 15), c * units + u
    }
    printf "Z\r\n"
  }'
}
