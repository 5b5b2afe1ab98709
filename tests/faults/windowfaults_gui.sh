#!/bin/bash
# SPDX-License-Identifier: MIT
# The window program in a real X window: SIGTERM, SIGHUP, SIGINT and the X
# server going away close it as a normal close (open boxes and dialogs
# answered, settings written, status 0); during a fatal report the report's
# status stays and nothing is saved. The chooser's File Name field takes a
# path longer than its limit and refuses it at OK. Each case has its own X
# server, so the server can be ended.
# Usage: windowfaults_gui.sh BIN_DIR [BACKEND] (fltk when not given).
set -u
bin=$1 backend=${2:-fltk}
work=$(mktemp -d -t vardomex-closesignals-XXXXXX)
trap 'kill $XPID 2>/dev/null; rm -rf "$work"' EXIT
cp "$bin/vardomex" "$bin/vardomex.dat" "$bin/vardinfo.dat" "$work/"
failures=0
XPID=

start_server() {
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  # (-noreset: a server that resets as its last client leaves refuses the
  # next for a moment, and Qt connects once to look before it connects)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/displayfd" 2>/dev/null &
  XPID=$!
  read -r number < "$work/displayfd"
  export DISPLAY=:$number
}

. "$(dirname "$0")/../common/xwindows.sh"

# case NAME HOW SCENE EXPECTED_STATUS: starts the program, sets up SCENE
# (main: the main window; box: the table dialog with its "File path is
# invalid." box; menu: the Tools menu open; fatal: no catalogue, its report
# open; longpath: a 121-character path typed into the chooser, whose first
# 119 characters would name another file, and OK), then ends it by HOW (a
# signal name, or display to end the X server).
run_case() {
  local name=$1 how=$2 scene=$3 expected=$4
  start_server
  rm -f "$work/vardomex.ini"
  [ "$scene" = fatal ] && mv "$work/vardomex.dat" "$work/hidden.dat"
  (cd "$work" && exec env VARDOMEX_PLATFORM=$backend QT_QPA_PLATFORM=xcb ./vardomex > "$work/out" 2>&1) &
  local pid=$!
  local ready=yes
  if [ "$scene" = fatal ]; then
    wait_visible '^Error$' > /dev/null || ready=no
  else
    main=$(wait_visible '^Vardomex') || ready=no
    if [ "$ready" = yes ] && [ "$scene" = box ]; then
      xdotool windowfocus --sync "$main" key alt+t Down Return
      dialog=$(wait_visible '^HTML Conversion Table$') || ready=no
      [ "$ready" = yes ] && xdotool windowfocus --sync "$dialog" key Return
      [ "$ready" = yes ] && { wait_visible '^File not valid$' > /dev/null || ready=no; }
    fi
    if [ "$ready" = yes ] && [ "$scene" = menu ]; then
      xdotool windowfocus --sync "$main" key alt+t
      sleep 0.3  # the popup has no name to wait for
    fi
    if [ "$ready" = yes ] && [ "$scene" = longpath ]; then
      xdotool windowfocus --sync "$main" key alt+t Down Return
      dialog=$(wait_visible '^HTML Conversion Table$') || ready=no
      [ "$ready" = yes ] && xdotool windowfocus --sync "$dialog" key Tab Tab Tab Tab space
      chooser=$(wait_visible '^Save Table As') || ready=no
      local folder=$work/$(printf 'd%.0s' $(seq $((115 - ${#work} - 1))))
      mkdir -p "$folder"
      [ "$ready" = yes ] && xdotool windowfocus --sync "$chooser" type --delay 1 "$folder/t.htm"
      [ "$ready" = yes ] && xdotool key Return
      # The refusal is a box over the chooser, with the chooser's title.
      for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --name '^Save Table As' 2>/dev/null | wc -l)" -ge 2 ] && break
        sleep 0.03
      done
      [ "$(xdotool search --onlyvisible --name '^Save Table As' 2>/dev/null | wc -l)" -ge 2 ] || ready=no
      [ -e "$folder/t.h" ] && ready=no
    fi
  fi
  if [ "$how" = display ]; then kill "$XPID"; else kill -"$how" "$pid"; fi
  local status=timeout
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
    sleep 0.03
  done
  [ "$status" = timeout ] && kill -KILL "$pid" 2>/dev/null
  kill "$XPID" 2>/dev/null
  wait "$XPID" 2>/dev/null
  [ "$scene" = fatal ] && mv "$work/hidden.dat" "$work/vardomex.dat"
  local saved=no
  grep -q '^ToCursel=' "$work/vardomex.ini" 2>/dev/null && saved=yes
  local want_saved=yes
  [ "$scene" = fatal ] && want_saved=no
  if [ "$ready" = yes ] && [ "$status" = "$expected" ] && [ "$saved" = "$want_saved" ]; then
    echo "ok   $name: status $status, settings saved: $saved"
  elif [ "$ready" = no ] && [ "${attempt:-1}" -lt 3 ] &&
    grep -q 'cannot open the X display\|could not connect to display' "$work/out"; then
    # Other X servers of a parallel test run can take the display between
    # the server's start and the program's: a scene that never came up is
    # set up again on a new server.
    attempt=$(( ${attempt:-1} + 1 )) run_case "$@"
  else
    echo "FAIL $name: scene ready $ready, status $status (want $expected), settings saved $saved (want $want_saved)"
    sed 's/^/     /' "$work/out"
    failures=$((failures + 1))
  fi
}

for how in TERM HUP INT display; do
  run_case "$how, main window" "$how" main 0
  run_case "$how, table dialog and message box" "$how" box 0
done
run_case "TERM with a menu open" TERM menu 0
run_case "TERM after an over-long path in the chooser" TERM longpath 0
run_case "TERM during a fatal report" TERM fatal 2
# Qt ends the process itself when the display goes (exit(1)): during a
# fatal report there are no settings to save, and Qt's status stays.
if [ "$backend" = qt ]; then
  run_case "display lost during a fatal report" display fatal 1
else
  run_case "display lost during a fatal report" display fatal 2
fi
[ "$failures" -eq 0 ]
