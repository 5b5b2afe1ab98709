#!/bin/bash
# SPDX-License-Identifier: MIT
# Key-to-redraw latency of the window program: with the focus in the From
# field, gui_latency presses "1" and BackSpace in turn and times each press
# until the window's drawing reaches the X server; under a virtual display
# with a window manager; then the program's resident memory.
#   bench/gui_latency.sh [BIN_DIR] [PRESSES] [SCALE] [BACKEND]
# SCALE (default 1) is passed as VARDOMEX_SCALE, BACKEND (default: the
# program's own) as VARDOMEX_PLATFORM: fltk or qt; plain-qt runs the plain
# Qt program of the build (bench/plain_qt.cpp) instead, for a ratio. Runs
# itself under xvfb-run when no display is set.
set -eu
BIN=${1:-build/bin}
PRESSES=${2:-200}
SCALE=${3:-1}
BACKEND=${4:-}
BIN=$(cd "$BIN" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" bash "$0" "$BIN" "$PRESSES" "$SCALE" "$BACKEND"
fi
PROGRAM=./vardomex TITLE='^Vardomex 1\.11$' FOCUS=Tab  # from the Category list to the From field
[ "$BACKEND" = plain-qt ] && PROGRAM=./plain_qt TITLE='^Plain Qt$' FOCUS=  # its field has the focus
[ -x "$BIN/gui_latency" ] || { echo "no $BIN/gui_latency: build it with the XTest and DAMAGE headers" >&2; exit 1; }
. "$(dirname "$0")/gui_lib.sh"
VARDOMEX_PLATFORM=$BACKEND VARDOMEX_SCALE=$SCALE $PROGRAM </dev/null >/dev/null 2>&1 & APP=$!
for _ in $(seq 250); do
  MAIN=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -1)
  [ -n "$MAIN" ] && break
  sleep 0.02
done
[ -n "$MAIN" ] || { echo "the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1
[ -n "$FOCUS" ] && xdotool key $FOCUS
sleep 0.2
echo "${BACKEND:-default}, scale $SCALE"
"$BIN/gui_latency" "$MAIN" "$PRESSES" | tail -1
echo "resident memory: $(awk '/^VmRSS/ {printf "%.1f MiB", $2 / 1024}' /proc/$APP/status)"
