#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The interactive prompt of vardomex-cli on a real terminal (tmux): whole
# requests, From:/To: requests, a TO of several units, Tab completion of
# names with a blank or an apostrophe, the history file, the end on an
# empty line, significant digits; then the plain prompt of a copy of the
# program that cannot find libedit.
#   prompt_e2e_test.sh PROGRAM
set -u
program=$1
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
# The servers' sockets in the scratch folder, one server per program run.
export TMUX_TMPDIR=$work
socket=
runs=0
trap 'for s in "$work"/tmux-*/*; do tmux -S "$s" kill-server 2> /dev/null; done; rm -rf "$work"' EXIT

# Starts the program $1, with the options that follow it, in a new tmux
# server.
start() {
  [ -n "$socket" ] && tmux -L "$socket" kill-server 2> /dev/null
  # Numbered, not named after the program: a socket path must stay short.
  runs=$((runs + 1))
  socket="run$runs"
  tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 30 \
    "env XDG_STATE_HOME='$work/state' $(printf '%q ' "$@"); echo \"ended \$?\"; sleep 60"
}
start "$program"

screen() { tmux -L "$socket" capture-pane -p; }
# Waits (at most about 10 s) until the screen shows the text $1.
wait_for() {
  local i
  for ((i = 0; i < 200; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "FAIL: never shown: $1"
  screen
  exit 1
}
keys() { tmux -L "$socket" send-keys "$@"; }
# Waits until the program asks again: the last line shown is the prompt $1.
# Keys sent before the line editor takes the terminal are echoed by the
# terminal itself, and the editor's own drawing of the line then lands on
# top of that echo.
wait_prompt() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(screen | sed 's/ *$//; /^$/d' | tail -n 1)" = "$1" ] && return 0
    sleep 0.05
  done
  echo "FAIL: never asked: $1"
  screen
  exit 1
}

wait_prompt "From:"
keys "1 Kilometre to Metre" Enter
wait_for "1000"
wait_prompt "From:"
keys "12 Foot" Enter
wait_prompt "To:"
keys "Metre" Enter
wait_for "3.6576"
wait_prompt "From:"
keys "1 Naut" Tab
wait_for "1 Nautical mile"
keys " to Metre" Enter
wait_for "1852"
wait_prompt "From:"
# Keys beyond ASCII reach the converter whole (the micro sign is no "m"),
# and completion after them finds the word where it is.
keys "1 µm to Naut" Tab
wait_for "From: 1 µm to Nautical mile"
keys Enter
wait_for "5.399568035E-10"
wait_prompt "From:"
# A name with an apostrophe is put on the line as it reads, and a list of
# names shows them as they read.
keys "1 Bak" Tab
wait_for "From: 1 Baker's dozen"
keys "to Half dozen" Enter
wait_for "2.166666667"
wait_prompt "From:"
keys "2 Nautical mile" Tab Tab
wait_for "mile per gallon (US)"
screen | grep -qF '\' && { echo "FAIL: the list of names is escaped"; screen; exit 1; }
keys " to Metre" Enter
wait_for "3704"
wait_prompt "From:"
# A TO of several units, in a whole request and asked for after From.
keys "180 cm to ft in" Enter
wait_for "5 ft 10.86614173 in"
wait_prompt "From:"
keys "3725 s" Enter
wait_prompt "To:"
keys "h min s" Enter
wait_for "1 h 2 min 5 s"
wait_prompt "From:"
# The letters of a number are read as the window's field reads them.
keys "1e-40 Kilometre to Metre" Enter
wait_for "1E-37"
wait_prompt "From:"
keys "1 Nowhere to Metre" Enter
wait_for "unknown unit 'Nowhere'"
wait_prompt "From:"
# An unknown unit of the value is said at once, before To is asked.
keys "3 Fooot" Enter
wait_for "unknown unit 'Fooot'"
wait_prompt "From:"
keys Enter
wait_for "ended 1"

history="$work/state/vardomex/history"
[ -f "$history" ] || { echo "FAIL: no history at $history"; exit 1; }
grep -q "Kilometre.*to.*Metre" "$history" || { echo "FAIL: history lacks the request"; cat "$history"; exit 1; }

# Significant digits in the prompt, in the notation asked; a Roman numeral
# as ever.
start "$program" --digits 3 -f commas
wait_prompt "From:"
keys "1 Light year to Kilometre" Enter
wait_for "9,460,000,000,000"
wait_prompt "From:"
keys "100 Celsius" Enter
wait_prompt "To:"
keys "Fahrenheit" Enter
wait_for "212"
wait_prompt "From:"
keys "0.5 Metre to Metre" Enter
wait_for "0.500"
wait_prompt "From:"
keys "1994 Arabic number to Roman numeral" Enter
wait_for "MCMXCIV"
wait_prompt "From:"
keys Enter
wait_for "ended 0"
screen | grep -q "9,460,730" && { echo "FAIL: the prompt wrote more digits than asked"; screen; exit 1; }

# The same program asking for a library that does not exist, with its data
# files beside it.
mkdir "$work/plain"
cp "$(dirname "$program")"/vardomex.dat "$(dirname "$program")"/vardomex.sym "$work/plain/"
LC_ALL=C sed 's/libedit\.so\.2/libedit.so.0/' "$program" > "$work/plain/vardomex-cli"
chmod +x "$work/plain/vardomex-cli"
grep -q 'libedit\.so\.0' "$work/plain/vardomex-cli" || { echo "FAIL: the library name was not replaced"; exit 1; }
rm -rf "$work/state"
start "$work/plain/vardomex-cli"
wait_prompt "From:"
keys "1 km to m" Enter
wait_for "1000"
wait_prompt "From:"
keys "2 Foot" Enter
wait_prompt "To:"
keys "in" Enter
wait_for "24"
wait_prompt "From:"
# Ctrl+D ends the prompt on a line of its own.
keys C-d
wait_for "ended 0"
screen | grep -q "^From: *$" || { echo "FAIL: Ctrl+D left no line end after the prompt"; screen; exit 1; }
screen | grep -q "^ended 0" || { echo "FAIL: the shell's line shares the prompt's"; screen; exit 1; }
[ -e "$work/state/vardomex/history" ] && { echo "FAIL: the plain prompt wrote a history"; exit 1; }
echo "prompt answered"
