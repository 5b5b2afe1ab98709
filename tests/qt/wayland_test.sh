#!/bin/bash
# SPDX-License-Identifier: MIT
# The window program on a Wayland compositor with no X display: weston's
# headless backend on a socket of its own, in a runtime folder of mode 0700.
#   wayland_test.sh BIN_DIR
# The program must start natively (nothing tells Qt the platform), commit
# its first frame (a buffer attached to a surface and committed, as
# WAYLAND_DEBUG shows the requests), close on SIGTERM with status 0 and its
# settings written; shown from the settings, the Info window is a panel of
# the main window, whose frame grows by it, and the saved place is kept.
set -u
BIN=$1
WORK=$(mktemp -d)
RUNTIME=$WORK/runtime
WESTON= APP=
cleanup() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null && wait "$APP" 2>/dev/null
  [ -n "$WESTON" ] && kill "$WESTON" 2>/dev/null && wait "$WESTON" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL (wayland): $*" >&2; [ -f "$WORK/app.log" ] && grep -v "^\[" "$WORK/app.log" | head -20 >&2; exit 1; }

mkdir -m 0700 "$RUNTIME"
cp -r "$BIN"/. "$WORK/app"
XDG_RUNTIME_DIR=$RUNTIME weston --backend=headless-backend.so --socket=vardomex-test --idle-time=0 \
  >"$WORK/weston.log" 2>&1 & WESTON=$!
for _ in $(seq 250); do [ -S "$RUNTIME/vardomex-test" ] && break; sleep 0.02; done
[ -S "$RUNTIME/vardomex-test" ] || fail "weston did not start: $(cat "$WORK/weston.log")"

# Runs the program until its first frame is committed, then ends it with
# SIGTERM; prints the height of the first buffer it drew.
first_frame_then_term() {
  # (emptied first: the wait below would read the frame of the run before
  # and send SIGTERM to the shell that is still starting the program)
  : >"$WORK/app.log"
  (cd "$WORK/app" && exec env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$RUNTIME" WAYLAND_DISPLAY=vardomex-test \
    WAYLAND_DEBUG=1 VARDOMEX_PLATFORM=qt ./vardomex) >"$WORK/app.log" 2>&1 &
  APP=$!
  local surface=
  for _ in $(seq 500); do
    surface=$(sed -n 's/.*-> \(wl_surface@[0-9]*\)\.attach(wl_buffer@.*/\1/p' "$WORK/app.log" | head -1)
    [ -n "$surface" ] && grep -A3 -F -- "-> $surface.attach(wl_buffer@" "$WORK/app.log" | grep -qF -- "-> $surface.commit()" && break
    surface=
    kill -0 "$APP" 2>/dev/null || fail "the program ended before its first frame"
    sleep 0.02
  done
  [ -n "$surface" ] || fail "no frame committed"
  grep -q 'zxdg_toplevel\|xdg_toplevel\|wl_shell_surface' "$WORK/app.log" || fail "no Wayland window made"
  kill -TERM "$APP"
  wait "$APP"; local status=$?; APP=
  [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
  sed -n 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, [0-9]*, \([0-9]*\),.*/\1/p' "$WORK/app.log" | head -1
}

plain=$(first_frame_then_term) || exit 1
ini="$WORK/app/vardomex.ini"
[ -f "$ini" ] || fail "no settings file after SIGTERM"
tr -d '\r' < "$ini" | grep -qx 'ToCursel=0' || fail "settings not written: $(cat "$ini")"
# The Info window shown from the start: a panel under the Formula line. The
# saved place cannot be applied, and is kept.
printf '[Vardomex]\r\nDisplayInfoWindow=1\r\nXPos=123\r\nYPos=45\r\n' > "$ini"
with_info=$(first_frame_then_term) || exit 1
tr -d '\r' < "$ini" | grep -qx 'XPos=123' && tr -d '\r' < "$ini" | grep -qx 'YPos=45' ||
  fail "the saved place changed: $(cat "$ini")"
[ -n "$plain" ] && [ -n "$with_info" ] && [ "$with_info" -gt $((plain + 40)) ] ||
  fail "the main window is $plain pixels high alone and $with_info with the Info window"
echo "PASS (wayland)"
