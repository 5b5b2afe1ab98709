#!/bin/bash
# SPDX-License-Identifier: MIT
# Start-up of the window program: from process start to the main window's
# first drawing on the screen, as whole processes under a virtual display
# with a window manager. The program is run with VARDOMEX_EXIT_ON_FIRST_DRAW,
# which ends it as soon as the main window has been drawn and the drawing
# has reached the X server; each run is timed from fork to exit.
#   bench/gui_startup.sh [BIN_DIR] [RUNS] [SCALE] [BACKEND]
# SCALE (default 1) is passed as VARDOMEX_SCALE, BACKEND (default: the
# program's own) as VARDOMEX_PLATFORM: fltk or qt; plain-qt runs the plain
# Qt program of the build (bench/plain_qt.cpp) instead, for a ratio. Runs
# itself under xvfb-run when no display is set. Prints every time and the
# median in milliseconds.
set -eu
BIN=${1:-build/bin}
RUNS=${2:-30}
SCALE=${3:-1}
BACKEND=${4:-}
BIN=$(cd "$BIN" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" bash "$0" "$BIN" "$RUNS" "$SCALE" "$BACKEND"
fi
PROGRAM=./vardomex
[ "$BACKEND" = plain-qt ] && PROGRAM=./plain_qt
. "$(dirname "$0")/gui_lib.sh"
times=()
for i in $(seq "$RUNS"); do
  rm -f vardomex.ini
  start=$(date +%s%N)
  status=0
  VARDOMEX_PLATFORM=$BACKEND VARDOMEX_SCALE=$SCALE VARDOMEX_EXIT_ON_FIRST_DRAW=1 $PROGRAM </dev/null >"$WORK/output" 2>"$WORK/errors" || status=$?
  end=$(date +%s%N)
  # A run that never drew a window (a headless-only build, no display) has
  # no start-up time to report.
  grep -q '^exit ' "$WORK/output" && { echo "the program ran headless: build it with the window backend" >&2; exit 1; }
  if [ "$status" -ne 0 ]; then
    echo "run $i ended with status $status without drawing:" >&2
    cat "$WORK/errors" >&2
    exit 1
  fi
  times+=($(( (end - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
  for (i = 1; i <= NR; i++) printf "%.1f ", t[i] / 1000; print "";
  m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
  printf "'"${BACKEND:-default}"', scale '"$SCALE"': start to first drawn main window: median %.1f ms over %d runs (min %.1f, max %.1f)\n", m / 1000, NR, t[1] / 1000, t[NR] / 1000 }'
