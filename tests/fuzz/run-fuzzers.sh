#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang in their own build folder and runs
# each for a bounded time, one after another or in parallel.
#
#   tests/fuzz/run-fuzzers.sh [SECONDS] [PARALLEL]
#
# SECONDS per target (default 30); PARALLEL targets at a time (default 1).
# BUILD_DIR overrides the build folder (default build-fuzz), WORK_DIR the
# folder for the growing corpora and crash files (default BUILD_DIR/fuzz-work).
# The seed corpora, tests/fuzz/corpus/TARGET and the shipped data files the
# build copies into BUILD_DIR/fuzz/seeds/TARGET, are only read. Exit status 1 when
# any target found a crash or failed a check; the reproducer is left in
# WORK_DIR/TARGET/ and its path printed.
#
# The help view is fuzzed too, by helpview_fuzz (a plain program: random
# help pages through the cleaner into a real FLTK help view, a child
# process per batch), for SECONDS on tag soup and SECONDS on table-heavy
# pages under a virtual display of its own; its findings go to
# WORK_DIR/helpview/. It is left out when the window backend or xvfb-run
# is missing.
#
#   MINIMISE=1 tests/fuzz/run-fuzzers.sh
#
# runs nothing but rewrites each tests/fuzz/corpus/TARGET to the inputs that
# add edge coverage beyond the shipped data seeds (libFuzzer's merge without
# hit counters); run it after a long fuzzing session has grown the corpora.
set -u
seconds=${1:-30}
parallel=${2:-1}
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-fuzz}
work=${WORK_DIR:-$build/fuzz-work}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DVARDOMEX_FUZZ=ON >/dev/null || exit 2

# Every fuzz target of the tree: this folder's and those beside the owners' tests.
targets=$(ninja -C "$build" -t targets all | sed -n 's/^\(fuzz_[a-z_]*\): phony$/\1/p' | grep -v '_seeds$' | sort -u)
[ -n "$targets" ] || { echo "no fuzz targets configured" >&2; exit 2; }
helpview=
if ninja -C "$build" -t targets all | grep -q '^helpview_fuzz: phony$' && command -v xvfb-run >/dev/null; then
  helpview=helpview_fuzz
fi
cmake --build "$build" --target $targets $helpview >/dev/null || { cmake --build "$build" --target $targets $helpview; exit 2; }

run_one() {
  local target=$1 exe seeds
  exe=$build/fuzz/$target
  mkdir -p "$work/$target/corpus"
  local args=("$work/$target/corpus")
  for seeds in "$repo/tests/fuzz/corpus/$target" "$build/fuzz/seeds/$target"; do
    [ -d "$seeds" ] && args+=("$seeds")
  done
  ( cd "$work/$target" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$target/" "${args[@]}" >"$work/$target/log" 2>&1 )
  local rc=$?
  local execs cov
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$work/$target/log" | tail -1)
  if [ $rc -eq 0 ]; then
    echo "$target: ok, ${execs:-?} runs, ${cov:-cov: ?}"
  else
    echo "$target: FAILED (status $rc), see $work/$target/log"
    ls "$work/$target"/crash-* "$work/$target"/leak-* "$work/$target"/timeout-* "$work/$target"/oom-* 2>/dev/null
  fi
  return $rc
}

# Replaces the committed corpus of target by its inputs that add coverage
# to the seeds from data/, which are left out (the build makes them).
minimise_one() {
  local target=$1
  local out=$work/$target/minimised corpus=$repo/tests/fuzz/corpus/$target seeds=$build/fuzz/seeds/$target
  rm -rf "$out" && mkdir -p "$out"
  [ -d "$seeds" ] && cp "$seeds"/* "$out"/
  [ -d "$corpus" ] || return 0
  ( cd "$work/$target" && ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/$target" -merge=1 -use_counters=0 \
      -timeout=10 -rss_limit_mb=2048 "$out" "$corpus" >"$work/$target/merge.log" 2>&1 ) ||
    { echo "$target: merge FAILED, see $work/$target/merge.log"; return 1; }
  [ -d "$seeds" ] && for f in "$seeds"/*; do rm -f "$out/$(basename "$f")"; done
  local before after
  before=$(ls "$corpus" | wc -l)
  rm -rf "$corpus" && mkdir -p "$corpus" && cp "$out"/* "$corpus"/ 2>/dev/null
  after=$(ls "$corpus" | wc -l)
  echo "$target: $before inputs, $after kept"
}

if [ "${MINIMISE:-0}" = 1 ]; then
  status=0
  for t in $targets; do
    mkdir -p "$work/$t"
    minimise_one "$t" || status=1
  done
  exit $status
fi

# Both kinds of page, one after the other, under one virtual display.
run_helpview() {
  mkdir -p "$work/helpview"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
    status=0
    for kind in soup tables; do
      "$0" run --kind $kind --seed "$1" --seconds "$2" --findings "$3" || status=1
    done
    exit $status' "$build/fuzz/helpview_fuzz" "${HELPVIEW_SEED:-1}" "$seconds" "$work/helpview" \
    >"$work/helpview/log" 2>&1
  local rc=$?
  grep '^helpview_fuzz' "$work/helpview/log" | sed 's/^/helpview: /'
  [ $rc -eq 0 ] || echo "helpview: FAILED (status $rc), see $work/helpview/log"
  return $rc
}

status=0
running=0
pids=()
if [ -n "$helpview" ]; then
  run_helpview &
  pids+=($!)
  running=$((running + 1))
fi
for t in $targets; do
  run_one "$t" &
  pids+=($!)
  running=$((running + 1))
  if [ $running -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
    running=$((running - 1))
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
