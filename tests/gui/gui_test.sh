#!/bin/bash
# SPDX-License-Identifier: MIT
# Drives the window program under an X server of its own (Xvfb, with a
# screen of GUI_SCREEN, by default 1280x1024x24), with openbox as window
# manager: gui_test.sh SCENARIO BIN_DIR SCREENSHOT_DIR [TOOLS_DIR] (where
# the tests' own helper programs are).
# Each scenario runs a fresh copy of the program folder (so the settings file
# starts absent) and checks what a person would see: the clipboard after
# Edit > Copy Result, window places, the table file, the settings file.
# Every wait is on an event (a window mapped, a clipboard value, a file, a
# process end), polled in short steps with a time limit.
set -u
SCENARIO=$1 BIN=$2 SHOTS=$3 TOOLS=${4:-}
WORK=$(mktemp -d)
APP= WM= KEEPER= XVFB=
cleanup() {
  # The program closes on the signal and writes its settings: wait for it.
  [ -n "$APP" ] && kill "$APP" 2>/dev/null && wait "$APP" 2>/dev/null
  [ -n "$KEEPER" ] && kill "$KEEPER" 2>/dev/null
  [ -n "$WM" ] && kill "$WM" 2>/dev/null
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null && wait "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# Says what failed, with what the program and the window manager printed.
fail() {
  local log
  echo "FAIL ($SCENARIO): $*"
  for log in "$WORK"/app*.log "$WORK/wm.log" "$WORK/xvfb.log"; do
    [ -s "$log" ] && { echo "--- ${log##*/}:"; head -40 "$log"; }
  done
  exit 1
}

cp -r "$BIN"/. "$WORK/app"
# Places in the main window's client area that the scenarios click, for the
# backend under test (VARDOMEX_PLATFORM): the From list's second row, the
# From field, the To list beside a dialog opened over the main window.
case ${VARDOMEX_PLATFORM:-} in
  qt) FROM_ROW2="60 147" FROM_FIELD="60 112" TO_FIELD="400 112" TO_LIST="480 180" ;;
  *) FROM_ROW2="60 143" FROM_FIELD="60 105" TO_FIELD="250 105" TO_LIST="370 150" ;;
esac
# The X server: Xvfb takes a free display number itself and gives it once
# it accepts connections (xvfb-run -a chose the number before starting the
# server, and runs side by side sometimes found no server on theirs). With
# -noreset: a server that resets as its last client leaves refuses the next
# for a moment, and the monitors set below would go.
mkfifo "$WORK/displayfd"
Xvfb -displayfd 3 -screen 0 "${GUI_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
  3>"$WORK/displayfd" >"$WORK/xvfb.log" 2>&1 & XVFB=$!
read -r -t 60 number <"$WORK/displayfd" || fail "Xvfb did not start"
export DISPLAY=:$number
unset XAUTHORITY
# Two monitors side by side on one wide screen, as RandR reports them (the
# server must run with -noreset, or they go when this command ends).
if [ -n "${GUI_MONITORS:-}" ]; then
  xrandr --setmonitor left 1280/340x1024/270+0+0 screen >/dev/null || fail "no monitors"
  xrandr --setmonitor right 1280/340x1024/270+1280+0 none >/dev/null || fail "no second monitor"
fi
# The window manager: openbox, or as GUI_WM says, icewm or none.
case ${GUI_WM:-openbox} in
  openbox)
    ready="$WORK/wm-ready"
    openbox --startup "touch $ready" >"$WORK/wm.log" 2>&1 & WM=$!
    for _ in $(seq 250); do [ -e "$ready" ] && break; sleep 0.02; done
    [ -e "$ready" ] || fail "window manager did not start"
    ;;
  icewm)
    # Ready once it owns the screen and has mapped its taskbar, which it
    # does after: a window mapped before would see the work area change.
    icewm >"$WORK/wm.log" 2>&1 & WM=$!
    icewm_ready() {
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        [ -n "$(xdotool search --onlyvisible --class '^TaskBar$' 2>/dev/null)" ]
    }
    for _ in $(seq 500); do
      icewm_ready && break
      kill -0 "$WM" 2>/dev/null || fail "icewm ended as it started"
      sleep 0.02
    done
    icewm_ready || fail "icewm did not start"
    ;;
  none) ;;
  *) fail "unknown window manager $GUI_WM" ;;
esac

. "$(dirname "$0")/../common/xwindows.sh"
clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null; }
# Copies the result with Edit > Copy Result until the clipboard holds want.
expect_result() {
  local got
  xdotool key --clearmodifiers alt+e c
  for _ in $(seq 150); do
    got=$(clipboard)
    [ "$got" = "$1" ] && return 0
    sleep 0.02
  done
  fail "result: expected '$1', clipboard has '$got'"
}
# The same actions through the scripted backend give the reference text.
headless_result() {
  (cd "$WORK/app" && printf '%s\n' "$@" "show 204" "close" | VARDOMEX_PLATFORM=headless ./vardomex 2>&1) |
    sed -n 's/^204 edit "\(.*\)"$/\1/p' | tail -1
  rm -f "$WORK/app/vardomex.ini"
}
# In the main window just started: 12.5 into From, Kilometre in To; want
# is the result the scripted backend gives for the same.
type_metres_to_kilometres() {
  want=$(headless_result "type 202 12.5" "select 205 1")
  xdotool key Tab
  xdotool type "12.5"
  xdotool key Tab Tab Tab Down
  expect_result "$want"
}
geometry() {  # window id -> "x y w h" of its client area on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
frame() {  # window id -> "left right top bottom" of the manager's frame
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g')
  echo "${extents:-0 0 0 0}"
}
# The borderless window of the program beside the main window (Qt names a
# window without a title after the program).
info_window() {
  local id name
  for _ in $(seq 250); do
    for id in $(xdotool search --onlyvisible --class vardomex 2>/dev/null); do
      name=$(xdotool getwindowname "$id" 2>/dev/null)
      [ "$id" != "$MAIN" ] && { [ -z "$name" ] || [ "$name" = vardomex ]; } && { echo "$id"; return 0; }
    done
    sleep 0.02
  done
  return 1
}
# Waits for an open drop-down list: a mapped window that the window manager
# does not frame, without a name (FLTK's), or named after the program (Qt's).
# $1: how many looks, 0.02 s apart (default 250).
dropdown_shown() {
  local id
  for _ in $(seq "${1:-250}"); do
    for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) \((has no name)\|"vardomex"\).*/\1/p'); do
      xwininfo -id "$id" | grep -q 'Override Redirect State: yes' && xwininfo -id "$id" | grep -q IsViewable && return 0
    done
    sleep 0.02
  done
  return 1
}
# Checks that the Info window lies flush under the main window's frame, as
# wide as the frame.
check_info_under_main() {
  local mx my mw mh l r t b ix iy iw ih
  for _ in $(seq 150); do
    read -r mx my mw mh < <(geometry "$MAIN")
    read -r l r t b < <(frame "$MAIN")
    read -r ix iy iw ih < <(geometry "$INFO")
    [ "$ix" -eq $((mx - l)) ] && [ "$iy" -eq $((my + mh + b)) ] && [ "$iw" -eq $((mw + l + r)) ] && return 0
    sleep 0.02
  done
  fail "Info window at $ix,$iy ${iw}x$ih; main client $mx,$my ${mw}x$mh, frame $l $r $t $b"
}

start_app() {
  (cd "$WORK/app" && exec ./vardomex) >"$WORK/app.log" 2>&1 &
  APP=$!
  MAIN=$(wait_visible '^Vardomex 1\.11$') || fail "main window did not appear"
  take_keyboard "$MAIN" || fail "the main window did not get the keyboard"
}
# Gives window id the keyboard and waits until it has it: the window
# manager's active window, or with no manager the input focus. Keys typed
# before would be lost. The request is repeated now and then, as a manager
# still placing the window may pass over it.
take_keyboard() {
  local i
  for i in $(seq 0 249); do
    if [ $((i % 25)) -eq 0 ]; then
      if [ "${GUI_WM:-openbox}" = none ]; then xdotool windowfocus "$1"; else xdotool windowactivate "$1"; fi >/dev/null 2>&1
    fi
    [ "$(keyboard_window)" = "$1" ] && return 0
    sleep 0.02
  done
  return 1
}
# Waits until window id has the keyboard without asking for it, as the
# program and the window manager give it (a dialog opened or closed).
has_keyboard() {
  for _ in $(seq 250); do [ "$(keyboard_window)" = "$1" ] && return 0; sleep 0.02; done
  return 1
}
keyboard_window() {
  if [ "${GUI_WM:-openbox}" = none ]; then xdotool getwindowfocus; else xdotool getactivewindow; fi 2>/dev/null
}

# Screenshots of one window's client area, compared pixel by pixel.
shot() { import -window "$1" "$2" 2>/dev/null; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# Waits until window id looks exactly as the reference picture, and checks
# that it still does a moment later (a mark may be taken away late).
expect_looks() {  # id reference what
  local n= seen=
  for _ in $(seq 60); do
    shot "$1" "$WORK/now.png"
    n=$(differing_pixels "$WORK/now.png" "$2")
    if [ "$n" = 0 ]; then
      [ -n "$seen" ] && return 0
      seen=1
      sleep 0.5
      continue
    fi
    sleep 0.03
  done
  mkdir -p "$SHOTS" && cp "$WORK/now.png" "$SHOTS/$SCENARIO-got.png" && cp "$2" "$SHOTS/$SCENARIO-want.png"
  fail "$3: $n pixels differ (pictures in $SHOTS)"
}
# Empties the desktop's clipboard: a helper takes it and ends.
empty_clipboard() {
  printf 'gone' | timeout 5 xclip -selection clipboard -loops 1
  clipboard >/dev/null
  for _ in $(seq 100); do timeout 2 xclip -o -selection clipboard >/dev/null 2>&1 || return 0; sleep 0.02; done
  fail "the clipboard did not empty"
}
# Closes the program's main window and waits for the program's end.
# (Through the manager, as its close button does, and not Alt+F4: a
# manager that has just handed over the keyboard sometimes let the keys
# reach the program, where F4 opens the Category list, and the window
# stayed. Nor does it close another copy that has the keyboard.)
close_app() {
  wmctrl -i -c "$MAIN" || fail "the window manager was not asked to close $MAIN"
  for _ in $(seq 250); do kill -0 "$APP" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$APP" 2>/dev/null && fail "program did not end on close (window $MAIN $(xwininfo -id "$MAIN" 2>&1 | grep -o 'Is[A-Za-z]*'), windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ';'))"
  wait "$APP"; APP=
}

# Starts the tests' clipboard manager (options passed on) and waits until
# it owns the manager selection.
start_keeper() {
  rm -f "$WORK/keeper-ready"
  "$TOOLS/clipboard_keeper" "$WORK/keeper-ready" "$@" >"$WORK/keeper.log" 2>&1 &
  KEEPER=$!
  for _ in $(seq 250); do [ -e "$WORK/keeper-ready" ] && return 0; sleep 0.02; done
  fail "clipboard manager did not start"
}
stop_keeper() { kill "$KEEPER"; wait "$KEEPER" 2>/dev/null; KEEPER=; }
# Ends the program with File > Exit and waits for its end.
exit_app() {
  xdotool key --clearmodifiers alt+f x
  for _ in $(seq 250); do kill -0 "$APP" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$APP" 2>/dev/null && fail "program did not end on File > Exit"
  wait "$APP"; APP=
}

# A menu opened from the keyboard starts on its first item.
toggle_info() { xdotool key --clearmodifiers alt+t Return; }

case $SCENARIO in
  convert)
    # Category by keyboard (focus starts in it), a value, the To unit by
    # keyboard; the window must agree with the scripted backend.
    want=$(headless_result "select 201 1" "type 202 12.5" "select 205 1")
    [ -n "$want" ] || fail "no reference result"
    start_app
    xdotool key Down Tab
    xdotool type "12.5"
    xdotool key Tab Tab Tab Down
    expect_result "$want"
    # The read-only result field can be selected and copied by hand.
    printf 'other' | xclip -selection clipboard
    xdotool key shift+Tab ctrl+a ctrl+c
    for _ in $(seq 150); do [ "$(clipboard)" = "$want" ] && break; sleep 0.02; done
    [ "$(clipboard)" = "$want" ] || fail "copy from the To field gave '$(clipboard)'"
    xdotool key Tab
    # Typing inside the text: the caret moves left and a digit goes in.
    want=$(headless_result "select 201 1" "type 202 132.5" "select 205 1")
    xdotool key shift+Tab shift+Tab shift+Tab Home Right 3
    expect_result "$want"
    # The From field upper-cases letters and takes only what fits its width.
    xdotool key ctrl+a BackSpace
    xdotool type "1e3"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 150); do [ "$(clipboard)" = "1E3" ] && break; sleep 0.02; done
    [ "$(clipboard)" = "1E3" ] || fail "From field holds '$(clipboard)', not 1E3"
    long=1234567890123456789012345678901234567890
    xdotool key ctrl+a BackSpace
    xdotool type --delay 2 "$long"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 150); do got=$(clipboard); [ "$got" != "1E3" ] && [ -n "$got" ] && break; sleep 0.02; done
    [ "${#got}" -gt 8 ] && [ "${#got}" -lt ${#long} ] && [ "$got" = "${long:0:${#got}}" ] ||
      fail "From field took '$got' of $long"
    # Edit > Paste into input field takes the desktop's clipboard.
    want=$(headless_result "select 201 1" "type 202 7.25" "select 205 1")
    printf '7.25' | xclip -selection clipboard
    for _ in $(seq 100); do [ "$(clipboard)" = "7.25" ] && break; sleep 0.02; done
    xdotool key --clearmodifiers alt+e p
    expect_result "$want"
    # The open drop-down takes a typed letter as the closed one does: the
    # highlight goes to the next category starting with it, Return takes it.
    close_app
    want=$(headless_result "type 201 t" "type 202 12.5" "select 205 1")
    start_app
    xdotool key --clearmodifiers alt+Down
    dropdown_shown || fail "Alt+Down did not open the category list"
    xdotool type t
    xdotool key Return Tab
    xdotool type "12.5"
    xdotool key Tab Tab Tab Down
    expect_result "$want"
    ;;
  help)
    # Contents opens the help window at topic 1; SI Prefixes shows topic 2
    # in the same window. Without the help file the engine says so.
    title() { echo "Vardomex Help: $(sed -n "s/^@topic $1 //p" "$WORK/app/vardomex.hlp" | tr -d '\r')"; }
    start_app
    xdotool key --clearmodifiers alt+h Return
    HELP=$(wait_visible "^$(title 1)\$") || fail "help did not open at topic 1"
    timeout 5 xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1
    # Right from the Edit menu opens Tools on its first item.
    xdotool key --clearmodifiers alt+e Right Down Down Return
    for _ in $(seq 250); do [ "$(xdotool getwindowname "$HELP")" = "$(title 2)" ] && break; sleep 0.02; done
    [ "$(xdotool getwindowname "$HELP")" = "$(title 2)" ] || fail "help window shows '$(xdotool getwindowname "$HELP")', not topic 2"
    [ "$(xdotool search --onlyvisible --name "^$(title 2)\$" | wc -l)" -eq 1 ] || fail "more than one help window"
    rm "$WORK/app/vardomex.hlp"
    timeout 5 xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+h Return
    BOX=$(wait_visible '^Vardomex Help$') || fail "no message for the missing help file"
    xdotool key Return
    wait_gone '^Vardomex Help$' || fail "message box did not close"
    ;;
  help_keys)
    # The help window from the keyboard alone: Tab reaches the page's
    # links (after the buttons), Return follows one, Alt+Left goes back;
    # its title names the program with the topic.
    title() { echo "Vardomex Help: $(sed -n "s/^@topic $1 //p" "$WORK/app/vardomex.hlp" | tr -d '\r')"; }
    shows() {  # topic: the help window comes to show it
      for _ in $(seq 250); do [ "$(xdotool getwindowname "$HELP")" = "$(title "$1")" ] && return 0; sleep 0.02; done
      fail "$2: the help window shows '$(xdotool getwindowname "$HELP")', not '$(title "$1")'"
    }
    start_app
    xdotool key --clearmodifiers alt+h Return
    HELP=$(wait_visible "^$(title 1)\$") || fail "no help window titled '$(title 1)'"
    timeout 5 xdotool windowactivate --sync "$HELP" >/dev/null 2>&1
    # Contents has the focus and Back is off: Tab comes to the first link
    # (SI prefixes), Tab again to the second (Options).
    xdotool key Tab Tab Return
    shows 3 "Tab, Tab, Return"
    xdotool key --clearmodifiers alt+Left
    shows 1 "Alt+Left"
    # The focus stays in the page: Shift+Tab comes to its last link (SI
    # prefixes) and then to the one before it (the table).
    xdotool key shift+Tab
    mkdir -p "$SHOTS" && shot "$HELP" "$SHOTS/help_keys-focus.png"
    xdotool key shift+Tab Return
    shows 4 "Alt+Left, Shift+Tab, Shift+Tab, Return"
    ;;
  help_edge)
    # The help window opened beside a main window far to the right, then
    # asked for the contents with their wide table: it widens for the table
    # and moves left rather than stopping at the screen's edge.
    title() { echo "Vardomex Help: $(sed -n "s/^@topic $1 //p" "$WORK/app/vardomex.hlp" | tr -d '\r')"; }
    start_app
    timeout 5 xdotool windowmove --sync "$MAIN" 280 100 || fail "main window could not be moved"
    xdotool key --clearmodifiers alt+e Right Down Down Return
    HELP=$(wait_visible "^$(title 2)\$") || fail "help did not open at topic 2"
    timeout 5 xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+h Return
    for _ in $(seq 250); do [ "$(xdotool getwindowname "$HELP")" = "$(title 1)" ] && break; sleep 0.02; done
    [ "$(xdotool getwindowname "$HELP")" = "$(title 1)" ] || fail "help window shows '$(xdotool getwindowname "$HELP")', not topic 1"
    sleep 0.3
    read -r hx _ hw _ < <(geometry "$HELP")
    screen=$(xdotool getdisplaygeometry | cut -d' ' -f1)
    [ "$hw" -ge 700 ] || fail "help window $hw px wide, too narrow for the contents' table"
    [ $((hx + hw)) -le "$screen" ] || fail "help window passes the screen's edge ($hx + $hw > $screen)"
    ;;
  options)
    start_app
    xdotool key Tab
    xdotool type "12.5"
    xdotool key Tab Tab Tab Down
    expect_result "0.0125"
    # A click on the From list's second row picks Kilometre as well.
    xdotool mousemove --window "$MAIN" $FROM_ROW2 click 1
    expect_result "12.5"
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    # The open dialog blocks its owner: a click and a key in the main
    # window's From field change nothing.
    xdotool mousemove --window "$MAIN" $FROM_FIELD click 1
    xdotool type "9"
    timeout 5 xdotool windowactivate --sync "$OPTIONS" >/dev/null 2>&1
    # With the pointer left over the main window (its To list, beside the
    # dialog; the click is blocked too), a mnemonic still reaches the dialog.
    xdotool mousemove --window "$MAIN" $TO_LIST click 1
    xdotool key s Return
    wait_gone '^Options$' || fail "Options did not close"
    expect_result "1.250000000E1"
    ;;
  info)
    start_app
    if [ "${GUI_WM:-openbox}" = none ]; then
      # With no window manager Alt+F4 reaches the program, and the category
      # list, which has the keyboard, must not take it for F4.
      xdotool key --clearmodifiers alt+F4
      dropdown_shown 25 && fail "Alt+F4 opened the category list"
    fi
    xdotool key Tab
    toggle_info
    INFO=$(info_window) || fail "Info window did not appear"
    check_info_under_main
    # The keyboard stays with the main window; a letter picks the first
    # unit starting with it.
    want=$(headless_result "type 202 12.5" "select 205 7")
    xdotool type "12.5"
    xdotool key Tab Tab Tab f
    expect_result "$want"
    mkdir -p "$SHOTS"
    read -r mx my mw mh < <(geometry "$MAIN")
    read -r l r t b < <(frame "$MAIN")
    read -r ix iy iw ih < <(geometry "$INFO")
    import -window root "$WORK/root.png" &&
      convert "$WORK/root.png" -crop "$((mw + l + r))x$((iy + ih - my + t))+$((mx - l))+$((my - t))" +repage "$SHOTS/main.png"
    timeout 5 xdotool windowmove --sync "$MAIN" 300 200 || fail "main window could not be moved"
    check_info_under_main
    toggle_info
    wait_gone_id() { for _ in $(seq 250); do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0; sleep 0.02; done; return 1; }
    wait_gone_id "$INFO" || fail "Info window did not close"
    ;;
  table)
    # Opens Tools > Conversion Table and fills the three values.
    open_table() {
      xdotool key --clearmodifiers alt+t Down Return
      TABLE=$(wait_visible '^HTML Conversion Table$') || fail "table dialog did not open"
      has_keyboard "$TABLE" || fail "the table dialog did not get the keyboard"
      xdotool type "$1"; xdotool key Tab; xdotool type "$2"; xdotool key Tab; xdotool type "$3"; xdotool key Tab
    }
    # Browse: the chooser opens with the keyboard.
    open_chooser() {
      xdotool key Tab space
      CHOOSER=$(wait_visible '^Save Table As \.\.\.$') || fail "chooser did not open"
      has_keyboard "$CHOOSER" || fail "the chooser did not get the keyboard"
    }
    # The chooser gone, the keyboard back in the table dialog.
    chooser_closed() {
      wait_gone '^Save Table As \.\.\.$' || fail "$1"
      has_keyboard "$TABLE" || fail "the table dialog did not get the keyboard back"
    }
    # Browse, then a name typed into the chooser and Enter.
    browse_to() {
      open_chooser
      xdotool type "$1"
      xdotool key Return
    }
    start_app
    open_table 1 10 1
    xdotool type "$WORK/typed.htm"
    xdotool key Return
    wait_gone '^HTML Conversion Table$' || fail "table dialog did not close after Start"
    has_keyboard "$MAIN" || fail "the main window did not get the keyboard back"
    for _ in $(seq 250); do [ -s "$WORK/typed.htm" ] && break; sleep 0.02; done
    grep -qi "<table" "$WORK/typed.htm" || fail "no table written to the typed name"
    # Browse: the chooser adds the default extension to a bare name.
    open_table 2 4 1
    browse_to "$WORK/chosen"
    chooser_closed "chooser did not close"
    # The focus is back on Browse, which Enter would press again: Start.
    xdotool key Tab space
    for _ in $(seq 250); do [ -s "$WORK/chosen.HTM" ] && break; sleep 0.02; done
    grep -qi "<table" "$WORK/chosen.HTM" || fail "no table written through the chooser"
    # Choosing the same file again asks before it is replaced.
    before=$(md5sum < "$WORK/chosen.HTM")
    open_table 5 9 2
    browse_to "$WORK/chosen"
    prompt() { xdotool search --onlyvisible --name '^Save Table As \.\.\.$' 2>/dev/null | grep -vx "$CHOOSER" | head -1; }
    for _ in $(seq 250); do PROMPT=$(prompt); [ -n "$PROMPT" ] && break; sleep 0.02; done
    [ -n "$PROMPT" ] || fail "no overwrite prompt"
    has_keyboard "$PROMPT" || fail "the overwrite prompt did not get the keyboard"
    # (Qt's prompt has No as its default)
    if [ "${VARDOMEX_PLATFORM:-}" = qt ]; then xdotool key alt+y; else xdotool key Return; fi
    chooser_closed "chooser did not close after the prompt"
    xdotool key Tab space
    for _ in $(seq 250); do [ "$(md5sum < "$WORK/chosen.HTM")" != "$before" ] && break; sleep 0.02; done
    [ "$(md5sum < "$WORK/chosen.HTM")" != "$before" ] || fail "table not replaced after the prompt"
    # By keyboard alone: End and Enter in the folder list open the last
    # folder, and a bare name is written there (the FLTK backend's own
    # chooser; Qt's is Qt's).
    if [ "${VARDOMEX_PLATFORM:-}" != qt ]; then
      mkdir "$WORK/app/tables"
      open_table 1 2 1
      open_chooser
      xdotool key Tab Tab Tab End Return shift+Tab shift+Tab shift+Tab
      xdotool type "bykeys"
      xdotool key Return
      chooser_closed "chooser did not close"
      xdotool key Tab space
      for _ in $(seq 250); do [ -s "$WORK/app/tables/bykeys.HTM" ] && break; sleep 0.02; done
      grep -qi "<table" "$WORK/app/tables/bykeys.HTM" || fail "no table written in the folder opened by keyboard"
    fi
    # Enter on the focused Cancel button (Escape in Qt's chooser) cancels:
    # the typed name is not taken, so Start finds no file name.
    open_table 1 2 1
    open_chooser
    xdotool type "cancelled"
    if [ "${VARDOMEX_PLATFORM:-}" = qt ]; then xdotool key Escape; else xdotool key Tab Tab Tab Tab Tab Return; fi
    chooser_closed "chooser did not close on Cancel"
    xdotool key Tab space
    BOX=$(wait_visible '^File not valid$') || fail "Start after Cancel did not refuse the empty file name"
    # The box has room for its caption in the title bar's bold font and the
    # title bar's buttons.
    room=$(( $(convert -font DejaVu-Sans-Bold -density 96 -pointsize 10 label:"File not valid" -format %w info:) + 100 ))
    read -r _ _ bw _ < <(geometry "$BOX")
    [ "$bw" -ge "$room" ] || fail "the box 'File not valid' is $bw wide, its caption needs $room"
    [ ! -e "$WORK/app/cancelled.HTM" ] || fail "Enter on Cancel took the typed name"
    ;;
  close)
    start_app
    toggle_info
    INFO=$(info_window) || fail "Info window did not appear"
    timeout 5 xdotool windowmove --sync "$MAIN" 250 180 || fail "main window could not be moved"
    read -r l r t b < <(frame "$MAIN")
    for _ in $(seq 50); do read -r mx my _ _ < <(geometry "$MAIN"); [ "$mx" -eq 250 ] && break; sleep 0.02; done
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 250); do kill -0 "$APP" 2>/dev/null || break; sleep 0.02; done
    kill -0 "$APP" 2>/dev/null && fail "program did not end on close"
    wait "$APP"; status=$?; APP=
    [ "$status" -eq 0 ] || fail "exit status $status"
    ini="$WORK/app/vardomex.ini"
    [ -f "$ini" ] || fail "no settings file"
    tr -d "\r" < "$ini" | grep -qx "XPos=$((250 - l))" || fail "XPos in settings: $(grep XPos "$ini"), expected $((250 - l))"
    tr -d "\r" < "$ini" | grep -qx "DisplayInfoWindow=1" || fail "Info window not saved as shown"
    # Started again, the window comes back at its place with its Info window.
    start_app
    for _ in $(seq 50); do read -r mx my _ _ < <(geometry "$MAIN"); [ "$mx" -eq 250 ] && [ "$my" -eq 180 ] && break; sleep 0.02; done
    [ "$mx" -eq 250 ] && [ "$my" -eq 180 ] || fail "main window back at $mx,$my, not 250,180"
    INFO=$(info_window) || fail "Info window not shown again"
    check_info_under_main
    ;;
  paste_empty)
    # Paste with nothing on the clipboard leaves the From field as it is.
    start_app
    type_metres_to_kilometres
    empty_clipboard
    xdotool key --clearmodifiers alt+e p
    expect_result "$want"
    ;;
  large_paste)
    # A paste far wider than the From field keeps only what fits, however
    # long it is.
    start_app
    xdotool key Tab
    for n in 3000 4800 9000; do
      long=$(printf '1234567890%.0s' $(seq $((n / 10))))
      printf '%s' "$long" | xclip -selection clipboard
      for _ in $(seq 100); do [ "$(clipboard)" = "$long" ] && break; sleep 0.02; done
      xdotool key --clearmodifiers alt+e p
      xdotool key ctrl+a ctrl+c
      for _ in $(seq 150); do got=$(clipboard); [ "$got" != "$long" ] && break; sleep 0.02; done
      [ "${#got}" -gt 8 ] && [ "${#got}" -lt 40 ] && [ "$got" = "${long:0:${#got}}" ] ||
        fail "a paste of $n characters left ${#got} in the From field"
    done
    ;;
  radio)
    # The Options dialog looks the same however a format was chosen: the
    # reference is Decimal reached with the arrow keys, which move in the
    # group of formats and mark the button they reach.
    printf '[Vardomex]\r\nOutputFormat=2\r\n' > "$WORK/app/vardomex.ini"
    start_app
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    xdotool key Down Down
    sleep 0.3
    shot "$OPTIONS" "$WORK/decimal.png"
    xdotool key Escape
    wait_gone '^Options$' || fail "Options did not close"
    close_app
    rm -f "$WORK/app/vardomex.ini"
    start_app
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    xdotool key --clearmodifiers alt+d
    expect_looks "$OPTIONS" "$WORK/decimal.png" "Alt+D"
    xdotool key space
    expect_looks "$OPTIONS" "$WORK/decimal.png" "Space on the marked button"
    xdotool key --clearmodifiers alt+s alt+c alt+a d
    expect_looks "$OPTIONS" "$WORK/decimal.png" "Alt+S, Alt+C, Alt+A, then D"
    xdotool key Return
    wait_gone '^Options$' || fail "Options did not close"
    xdotool key Tab
    xdotool type "12.5"
    expect_result "12.500000000"
    ;;
  info_modal)
    # The Info window follows the main window while Options is open.
    start_app
    toggle_info
    INFO=$(info_window) || fail "Info window did not appear"
    check_info_under_main
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    timeout 5 xdotool windowmove --sync "$MAIN" 320 240 || fail "main window could not be moved"
    check_info_under_main
    xdotool key Escape
    wait_gone '^Options$' || fail "Options did not close"
    check_info_under_main
    ;;
  menu_keys)
    # In an open menu Up on the first item goes to the last, Down on the
    # last to the first, Home and End to the first and last.
    start_app
    type_metres_to_kilometres
    for keys in "Up" "End" "Home End" "Down End"; do
      xdotool key --clearmodifiers alt+e $keys Return
      wait_visible '^Options$' >/dev/null || fail "Edit menu, $keys: Options did not open"
      xdotool key Escape
      wait_gone '^Options$' || fail "Options did not close"
    done
    for keys in "End Down" "Up Down" "End Home" "Down Up"; do
      printf 'other' | xclip -selection clipboard
      for _ in $(seq 100); do [ "$(clipboard)" = other ] && break; sleep 0.02; done
      xdotool key --clearmodifiers alt+e $keys Return
      for _ in $(seq 150); do [ "$(clipboard)" = "$want" ] && break; sleep 0.02; done
      [ "$(clipboard)" = "$want" ] || fail "Edit menu, $keys: Copy Result not chosen"
    done
    # By mouse: a click on Edit opens it, a click on its first item takes it;
    # a click on the title of an open menu closes it.
    printf 'other' | xclip -selection clipboard
    for _ in $(seq 100); do [ "$(clipboard)" = other ] && break; sleep 0.02; done
    xdotool mousemove --window "$MAIN" 50 10 click 1
    sleep 0.2
    xdotool mousemove --window "$MAIN" 70 32 click 1
    for _ in $(seq 150); do [ "$(clipboard)" = "$want" ] && break; sleep 0.02; done
    [ "$(clipboard)" = "$want" ] || fail "Copy Result not chosen by mouse"
    xdotool mousemove --window "$MAIN" 50 10 click 1
    sleep 0.2
    xdotool mousemove --window "$MAIN" 50 10 click 1
    sleep 0.2
    xdotool key --clearmodifiers alt+e o
    wait_visible '^Options$' >/dev/null || fail "the menus did not close on a second click of their title"
    ;;
  undo)
    # Ctrl+Z and Alt+Backspace undo the last change of the From field, and
    # undo again puts it back; each undo recalculates.
    r12_5=$(headless_result "type 202 12.5" "select 205 1")
    r12=$(headless_result "type 202 12." "select 205 1")
    r3=$(headless_result "type 202 3" "select 205 1")
    start_app
    xdotool key Tab Tab Tab Tab Down shift+Tab shift+Tab shift+Tab
    xdotool type "12.5"
    expect_result "$r12_5"
    xdotool key BackSpace
    expect_result "$r12"
    xdotool key ctrl+z
    expect_result "$r12_5"
    xdotool key alt+BackSpace
    expect_result "$r12"
    xdotool key ctrl+z
    expect_result "$r12_5"
    xdotool key ctrl+a
    xdotool type "3"
    expect_result "$r3"
    xdotool key ctrl+z
    expect_result "$r12_5"
    ;;
  chooser_path)
    # The chooser shows the folder it is in and a new one once entered;
    # back in the first, the path reads as before.
    mkdir "$WORK/app/tables"
    start_app
    xdotool key --clearmodifiers alt+t Down Return
    wait_visible '^HTML Conversion Table$' >/dev/null || fail "table dialog did not open"
    xdotool key Tab Tab Tab Tab space
    CHOOSER=$(wait_visible '^Save Table As \.\.\.$') || fail "chooser did not open"
    sleep 0.3
    path_band() { shot "$CHOOSER" "$WORK/chooser.png"; convert "$WORK/chooser.png" -crop 110x22+215+26 +repage "$1"; }
    path_band "$WORK/first.png"
    xdotool key Tab Tab Tab End Return
    for _ in $(seq 60); do
      path_band "$WORK/entered.png"
      [ "$(differing_pixels "$WORK/entered.png" "$WORK/first.png")" != 0 ] && break
      sleep 0.03
    done
    [ "$(differing_pixels "$WORK/entered.png" "$WORK/first.png")" != 0 ] || fail "the path did not change on entering a folder"
    xdotool key Home Return
    for _ in $(seq 60); do
      path_band "$WORK/back.png"
      [ "$(differing_pixels "$WORK/back.png" "$WORK/first.png")" = 0 ] && break
      sleep 0.03
    done
    [ "$(differing_pixels "$WORK/back.png" "$WORK/first.png")" = 0 ] || fail "the path reads differently back in the first folder"
    ;;
  handover)
    # Copy Result, then File > Exit: a clipboard manager keeps the text.
    copy_a_result() {
      rm -f "$WORK/app/vardomex.ini"
      start_app
      type_metres_to_kilometres
    }
    start_keeper
    copy_a_result
    exit_app
    [ "$(clipboard)" = "$want" ] || fail "after exit the clipboard has '$(clipboard)', not '$want'"
    grep -qx "saved $want" "$WORK/keeper.log" || fail "the manager was not asked to save: $(cat "$WORK/keeper.log")"
    # A program that no longer owns the clipboard leaves it alone.
    copy_a_result
    printf 'other' | xclip -selection clipboard
    for _ in $(seq 100); do [ "$(clipboard)" = other ] && break; sleep 0.02; done
    exit_app
    [ "$(grep -c '^saved' "$WORK/keeper.log")" -eq 1 ] || fail "saved without owning the clipboard: $(cat "$WORK/keeper.log")"
    [ "$(clipboard)" = other ] || fail "the clipboard changed to '$(clipboard)'"
    stop_keeper
    # A manager that never answers does not keep the program from ending.
    start_keeper --never-answer
    copy_a_result
    exit_app
    grep -qx ignored "$WORK/keeper.log" || fail "the silent manager was not asked"
    ;;
  scale)
    # At scale 2 every window is twice as large and keeps its layout: the
    # main window, the Options dialog, the Info window flush under the main
    # window; the same works from GDK_SCALE. A screenshot at 2 is kept.
    size_of() { read -r _ _ w h < <(geometry "$1"); echo "$w $h"; }
    near() { [ $(( $1 - $2 )) -le 4 ] && [ $(( $2 - $1 )) -le 4 ]; }
    measure() {
      rm -f "$WORK/app/vardomex.ini"
      start_app
      read -r mw mh < <(size_of "$MAIN")
      xdotool key --clearmodifiers alt+e o
      OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
      read -r ow oh < <(size_of "$OPTIONS")
      xdotool key Escape
      wait_gone '^Options$' || fail "Options did not close"
    }
    measure
    m1w=$mw m1h=$mh o1w=$ow o1h=$oh
    close_app
    export VARDOMEX_SCALE=2
    measure
    near "$mw" $((2 * m1w)) && near "$mh" $((2 * m1h)) || fail "main window ${mw}x$mh at scale 2, ${m1w}x$m1h at 1"
    near "$ow" $((2 * o1w)) && near "$oh" $((2 * o1h)) || fail "Options ${ow}x$oh at scale 2, ${o1w}x$o1h at 1"
    type_metres_to_kilometres
    toggle_info
    INFO=$(info_window) || fail "Info window did not appear"
    check_info_under_main
    mkdir -p "$SHOTS"
    read -r mx my mw mh < <(geometry "$MAIN")
    read -r l r t b < <(frame "$MAIN")
    read -r ix iy iw ih < <(geometry "$INFO")
    import -window root "$WORK/root.png" &&
      convert "$WORK/root.png" -crop "$((mw + l + r))x$((iy + ih - my + t))+$((mx - l))+$((my - t))" +repage "$SHOTS/main-scale2.png"
    close_app
    unset VARDOMEX_SCALE
    export GDK_SCALE=2
    rm -f "$WORK/app/vardomex.ini"
    start_app
    read -r mw mh < <(size_of "$MAIN")
    near "$mw" $((2 * m1w)) || fail "main window ${mw} wide under GDK_SCALE=2"
    close_app
    # The desktop's Xft.dpi of 144 comes before GDK_SCALE: scale 1.5.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
    rm -f "$WORK/app/vardomex.ini"
    start_app
    read -r mw mh < <(size_of "$MAIN")
    # (a character width of 7 pixels becomes 11, so the layout may be up to a
    # fourteenth wider than 1.5 times)
    [ "$mw" -ge $((3 * m1w / 2 - 4)) ] && [ "$mw" -le $((3 * m1w / 2 + 3 * m1w / 28 + 4)) ] ||
      fail "main window ${mw} wide under Xft.dpi 144, ${m1w} at scale 1"
    ;;
  info_start)
    # The Info window shown at start-up belongs to the main window: it is
    # transient for it and is minimised with it.
    printf '[Vardomex]\r\nDisplayInfoWindow=1\r\nXPos=100\r\nYPos=100\r\n' > "$WORK/app/vardomex.ini"
    start_app
    INFO=$(info_window) || fail "Info window did not appear"
    check_info_under_main
    owner=$(xprop -id "$INFO" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) -eq "$MAIN" ] || fail "Info window transient for '$owner', not the main window $MAIN"
    xdotool windowminimize "$MAIN"
    for _ in $(seq 250); do xwininfo -id "$INFO" | grep -q IsViewable || break; sleep 0.02; done
    xwininfo -id "$INFO" | grep -q IsViewable && fail "Info window stayed on screen with the main window minimised"
    ;;
  modal_focus)
    # A modal dialog is marked modal and transient for its owner; a click
    # on the owner's title bar sends the keyboard back to the dialog, so
    # Escape still closes it.
    start_app
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    for _ in $(seq 100); do xprop -id "$OPTIONS" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL && break; sleep 0.02; done
    xprop -id "$OPTIONS" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "Options not marked modal: $(xprop -id "$OPTIONS" _NET_WM_STATE)"
    owner=$(xprop -id "$OPTIONS" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) -eq "$MAIN" ] || fail "Options transient for '$owner', not the main window $MAIN"
    read -r mx my _ _ < <(geometry "$MAIN")
    read -r _ _ t _ < <(frame "$MAIN")
    xdotool mousemove $((mx + 150)) $((my - t / 2)) click 1
    sleep 0.3
    xdotool key Escape
    wait_gone '^Options$' || fail "Escape after a click on the main window's title did not close Options"
    ;;
  on_screen)
    # Two monitors side by side. A saved place off the screen, or mostly on
    # the second monitor, brings the main window and its Info window as one
    # group inside the monitor holding most of the main window; the place
    # saved stays as it was when the user did not move the window.
    inside() {  # x y w h inside the box ax ay aw ah
      [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]
    }
    # saved x, saved y, the monitor that must hold the group
    while read -r sx sy monitor; do
      printf '[Vardomex]\r\nDisplayInfoWindow=1\r\nXPos=%s\r\nYPos=%s\r\n' "$sx" "$sy" > "$WORK/app/vardomex.ini"
      start_app
      INFO=$(info_window) || fail "Info window did not appear"
      check_info_under_main
      read -r mx my mw mh < <(geometry "$MAIN")
      read -r l r t b < <(frame "$MAIN")
      read -r ix iy iw ih < <(geometry "$INFO")
      read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
      [ "$monitor" = right ] && { ax=$((ax + 1280)); aw=$((aw - 1280)); }
      aw=$((aw < 1280 ? aw : 1280))
      inside $((mx - l)) $((my - t)) $((mw + l + r)) $((mh + t + b)) "$ax" "$ay" "$aw" "$ah" ||
        fail "saved at $sx,$sy: main window at $mx,$my not inside the $monitor monitor's work area $ax,$ay ${aw}x$ah"
      inside "$ix" "$iy" "$iw" "$ih" "$ax" "$ay" "$aw" "$ah" ||
        fail "saved at $sx,$sy: Info window at $ix,$iy ${iw}x$ih not inside the $monitor monitor's work area"
      close_app
      tr -d '\r' < "$WORK/app/vardomex.ini" | grep -qx "XPos=$sx" || fail "saved at $sx,$sy, now $(grep XPos "$WORK/app/vardomex.ini")"
    done <<'ROWS'
3000 2000 right
1200 100 right
-500 -300 left
100 990 left
ROWS
    ;;
  second_copy)
    # A second copy started while the first has its window at the saved
    # place starts down and right of it; closed, it leaves the saved place
    # as it was, so it never drifts.
    printf '[Vardomex]\r\nXPos=100\r\nYPos=100\r\n' > "$WORK/app/vardomex.ini"
    start_app
    FIRST=$MAIN FIRST_APP=$APP
    read -r fx fy _ _ < <(geometry "$FIRST")
    (cd "$WORK/app" && exec ./vardomex) >"$WORK/app2.log" 2>&1 &
    APP=$!
    for _ in $(seq 250); do MAIN=$(xdotool search --all --onlyvisible --pid "$APP" --name '^Vardomex 1\.11$' 2>/dev/null | head -1); [ -n "$MAIN" ] && break; sleep 0.02; done
    [ -n "$MAIN" ] || fail "the second copy's window did not appear"
    # (the manager maps it at 0,0 before it places it)
    for _ in $(seq 250); do
      read -r sx sy _ _ < <(geometry "$MAIN")
      [ "$sx" -gt "$fx" ] && [ "$sy" -gt "$fy" ] && break
      sleep 0.02
    done
    [ "$sx" -gt "$fx" ] && [ "$sy" -gt "$fy" ] || fail "second copy at $sx,$sy over the first at $fx,$fy"
    close_app
    tr -d '\r' < "$WORK/app/vardomex.ini" | grep -qx "XPos=100" || fail "the second copy saved $(grep XPos "$WORK/app/vardomex.ini")"
    APP=$FIRST_APP MAIN=$FIRST
    close_app
    ;;
  keyboard)
    # Keyboard alone. F1 opens the help topic of the window it is pressed
    # in; Escape closes the About box; the mnemonics of the table dialog's
    # labels and buttons and of the Tools and Help items; the formats are
    # one Tab stop in which the arrows move; Ctrl+Q ends the program.
    title() { sed -n "s/^@topic $1 //p" "$WORK/app/vardomex.hlp" | tr -d '\r'; }
    help_shows() {  # topic, the window F1 was pressed in: a help window shows the topic
      local id
      for _ in $(seq 250); do
        for id in $(xdotool search --onlyvisible --name "$(title "$1")\$" 2>/dev/null); do
          [ "$id" != "$2" ] && { sleep 0.2; timeout 5 xdotool windowactivate --sync "$2" >/dev/null 2>&1; return 0; }
        done
        sleep 0.02
      done
      fail "F1 did not open help topic $1 ($(title "$1"))"
    }
    start_app
    xdotool key F1
    help_shows 1 "$MAIN"
    xdotool key --clearmodifiers alt+e o
    OPTIONS=$(wait_visible '^Options$') || fail "Options did not open"
    xdotool key F1
    help_shows 3 "$OPTIONS"
    # From Automatic (marked): Down marks Scientific; Tab leaves the group
    # for the decimal places.
    xdotool key Down Tab ctrl+a
    xdotool type 2
    xdotool key Return
    # (by its id: the help window has the same title)
    closed() { for _ in $(seq 250); do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0; sleep 0.02; done; return 1; }
    closed "$OPTIONS" || fail "Options did not close"
    xdotool key --clearmodifiers alt+h a
    wait_visible '^About \.\.\.$' >/dev/null || fail "About did not open"
    xdotool key Escape
    wait_gone '^About \.\.\.$' || fail "Escape did not close the About box"
    # Tools > Conversion Table by its mnemonic; every field by its label's.
    xdotool key --clearmodifiers alt+t c
    TABLE=$(wait_visible '^HTML Conversion Table$') || fail "Alt+T C did not open the table dialog"
    xdotool key F1
    help_shows 4 "$TABLE"
    xdotool key --clearmodifiers alt+f; xdotool type "$WORK/bykeys.htm"
    xdotool key --clearmodifiers alt+t; xdotool type 1
    xdotool key --clearmodifiers alt+e; xdotool type 3
    xdotool key --clearmodifiers alt+s; xdotool type 1
    xdotool key --clearmodifiers alt+a
    closed "$TABLE" || fail "Alt+A (Start) did not close the table dialog"
    for _ in $(seq 250); do [ -s "$WORK/bykeys.htm" ] && break; sleep 0.02; done
    [ "$(grep -ci '<tr' "$WORK/bykeys.htm")" -ge 3 ] || fail "the table typed by mnemonics: $(cat "$WORK/bykeys.htm")"
    # The menu key only once the main window has the keyboard back: a slow
    # activation after the dialog closed would swallow it.
    has_keyboard "$MAIN" || fail "the main window did not get the keyboard back"
    xdotool key --clearmodifiers alt+t d
    INFO=$(info_window) || fail "Alt+T D did not show the Info window"
    # Ctrl+Q, with the focus in an edit field.
    xdotool key Tab ctrl+q
    for _ in $(seq 250); do kill -0 "$APP" 2>/dev/null || break; sleep 0.02; done
    kill -0 "$APP" 2>/dev/null && fail "Ctrl+Q did not end the program"
    wait "$APP"; APP=
    ini=$(tr -d '\r' < "$WORK/app/vardomex.ini")
    [[ $ini == *OutputFormat=1* && $ini == *DecimalDigits=2* ]] || fail "options by keyboard not kept: $ini"
    ;;
  desktop)
    # What the desktop sees: started by a launcher (DESKTOP_STARTUP_ID), the
    # program tells it the start is over once its window is shown; the
    # window's icon comes at every size of the icon themes; no FLTK
    # preference folder is left in the home folder.
    export HOME="$WORK/home"
    mkdir -p "$HOME"
    rm -f "$WORK/watcher-ready"
    "$TOOLS/startup_watcher" "$WORK/watcher-ready" >"$WORK/startup.log" 2>&1 &
    WATCHER=$!
    for _ in $(seq 250); do [ -e "$WORK/watcher-ready" ] && break; sleep 0.02; done
    id="vardomex-test-$$_TIME42 \"quoted\""
    DESKTOP_STARTUP_ID=$id start_app
    want=$(printf '0x%x remove: ID="vardomex-test-%s_TIME42 \\"quoted\\""' "$MAIN" "$$")
    for _ in $(seq 250); do grep -qxF "$want" "$WORK/startup.log" && break; sleep 0.02; done
    kill "$WATCHER"
    grep -qxF "$want" "$WORK/startup.log" || fail "no '$want' from the program: $(cat "$WORK/startup.log")"
    [ "$(grep -c remove "$WORK/startup.log")" -eq 1 ] || fail "the end of the start told more than once"
    sizes=$(xprop -len 4000000 -id "$MAIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
    [ "$sizes" = "16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 " ] || fail "window icon sizes: $sizes"
    xdotool key --clearmodifiers alt+e o
    wait_visible '^Options$' >/dev/null || fail "Options did not open"
    xdotool key Escape
    close_app
    [ ! -e "$HOME/.fltk" ] || fail "FLTK wrote $(find "$HOME/.fltk" -type f)"
    ;;
  edit_menu)
    # The right-click menu of the edit fields (Qt): Select All and Copy in
    # the read-only To field; Cut, Paste and Undo in the From field, each
    # recalculating as the keys do.
    start_app
    type_metres_to_kilometres
    menu_item() { xdotool mousemove --window "$MAIN" $1 click 3; sleep 0.3; xdotool key "$2"; sleep 0.2; }
    printf 'other' | xclip -selection clipboard
    menu_item "$TO_FIELD" a
    menu_item "$TO_FIELD" c
    for _ in $(seq 150); do [ "$(clipboard)" = "$want" ] && break; sleep 0.02; done
    [ "$(clipboard)" = "$want" ] || fail "Select All and Copy in the To field gave '$(clipboard)'"
    menu_item "$FROM_FIELD" a
    menu_item "$FROM_FIELD" t
    for _ in $(seq 150); do [ "$(clipboard)" = 12.5 ] && break; sleep 0.02; done
    [ "$(clipboard)" = 12.5 ] || fail "Cut in the From field gave '$(clipboard)'"
    menu_item "$FROM_FIELD" p
    expect_result "$want"
    # Undo takes the paste back: the field is empty, and 3 typed is 3.
    menu_item "$FROM_FIELD" u
    xdotool type 3
    expect_result "$(headless_result "type 202 3" "select 205 1")"
    ;;
  chooser_files)
    # The chooser lists .htm and .html names in any case, lists its folder
    # again when it gets the keyboard back, and takes ~ as the home folder.
    export HOME="$WORK/home"
    mkdir -p "$HOME"
    touch "$WORK/app/a.htm" "$WORK/app/B.HTML" "$WORK/app/c.Html" "$WORK/app/d.txt"
    start_app
    # Opens the table dialog with three values, Browse, a line of the files
    # list chosen with End (after the keys given) and taken with Return.
    browse() {
      xdotool key --clearmodifiers alt+t c
      TABLE=$(wait_visible '^HTML Conversion Table$') || fail "table dialog did not open"
      xdotool type 1; xdotool key Tab; xdotool type 2; xdotool key Tab; xdotool type 1
      xdotool key --clearmodifiers alt+b
      CHOOSER=$(wait_visible '^Save Table As \.\.\.$') || fail "chooser did not open"
    }
    start_table() {  # file: Start, and the table is written there
      xdotool key --clearmodifiers alt+a
      for _ in $(seq 250); do grep -qi "<table" "$1" 2>/dev/null && return 0; sleep 0.02; done
      fail "no table written to $1"
    }
    browse
    xdotool key Tab End Return
    choosers() { xdotool search --onlyvisible --name '^Save Table As \.\.\.$' | wc -l; }
    for _ in $(seq 250); do [ "$(choosers)" -ge 2 ] && break; sleep 0.02; done
    xdotool key Return
    wait_gone '^Save Table As \.\.\.$' || fail "chooser did not close"
    start_table "$WORK/app/c.Html"
    # A file made while the user is in another program is listed once the
    # chooser has the keyboard again.
    browse
    xmessage -title other "another program" >/dev/null 2>&1 &
    OTHER=$!
    OTHER_WINDOW=$(wait_visible '^other$') || fail "xmessage did not appear"
    timeout 5 xdotool windowactivate --sync "$OTHER_WINDOW" >/dev/null 2>&1
    touch "$WORK/app/z.html"
    timeout 5 xdotool windowactivate --sync "$CHOOSER" >/dev/null 2>&1
    kill "$OTHER"
    xdotool key Tab End Return
    for _ in $(seq 250); do [ "$(choosers)" -ge 2 ] && break; sleep 0.02; done
    xdotool key Return
    wait_gone '^Save Table As \.\.\.$' || fail "chooser did not close"
    start_table "$WORK/app/z.html"
    browse
    xdotool type "~/fromhome"
    xdotool key Return
    wait_gone '^Save Table As \.\.\.$' || fail "chooser did not close"
    start_table "$HOME/fromhome.HTM"
    ;;
  long_names)
    # A unit name wider than its list ends in an ellipsis, and the pointer
    # resting on it shows the whole name as a tooltip; a name that fits
    # shows none. (Fuel Economy's units are long.)
    printf '[Vardomex]\r\nCategoryCursel=28\r\nFromCursel=0\r\nToCursel=0\r\n' > "$WORK/app/vardomex.ini"
    start_app
    windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }  # the tooltip has no class
    before=$(windows)
    read -r rx ry <<<"$FROM_ROW2"
    tipped=
    for row in 0 1 2 3 4 5 6 7; do
      xdotool mousemove --window "$MAIN" "$rx" $((ry + (row - 1) * 14))
      for _ in $(seq 100); do [ "$(windows)" -gt "$before" ] && { tipped=$row; break 2; }; sleep 0.02; done
    done
    [ -n "$tipped" ] || fail "no tooltip over any row of Fuel Economy's From list"
    mkdir -p "$SHOTS"
    import -window root "$WORK/root.png" && read -r mx my _ _ < <(geometry "$MAIN") &&
      convert "$WORK/root.png" -crop "420x200+$mx+$((my + 80))" +repage "$SHOTS/long-name-tooltip.png"
    close_app
    rm -f "$WORK/app/vardomex.ini"
    start_app
    before=$(windows)
    xdotool mousemove --window "$MAIN" "$rx" $((ry - 14))
    sleep 2
    [ "$(windows)" -eq "$before" ] || fail "a tooltip over Metre, which fits"
    ;;
  *) fail "unknown scenario" ;;
esac
echo "PASS ($SCENARIO)"
