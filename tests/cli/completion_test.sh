#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of vardomex-cli against the program and its shipped
# data: each row is a command line being completed and a reply it must hold;
# then what an interactive bash (in tmux) puts on the line and lists.
#   completion_test.sh PROGRAM SCRIPT
set -u
program=$1
source "$2"

failures=0
# expect "WORDS..." REPLY: completes the last word of WORDS.
expect() {
  local line=$1 want=$2
  read -ra COMP_WORDS <<< "$line"
  COMP_WORDS=("$program" "${COMP_WORDS[@]:1}")
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _vardomex_cli
  local reply
  for reply in "${COMPREPLY[@]}"; do
    [[ $reply == "$want" ]] && return
  done
  echo "FAIL: '$line' should offer [$want], offered: ${COMPREPLY[*]:0:8}"
  failures=$((failures + 1))
}
# expect_unit WORD REPLY...: completing "vardomex-cli 1 WORD" (WORD as
# typed, blanks and all) replies exactly REPLY...
expect_unit() {
  local word=$1
  shift
  COMP_WORDS=("$program" 1 "$word")
  COMP_CWORD=2
  _vardomex_cli
  [[ "${COMPREPLY[*]}" == "$*" && ${#COMPREPLY[@]} -eq $# ]] && return
  echo "FAIL: '1 $word' should reply [$*], replied: [${COMPREPLY[*]}]"
  failures=$((failures + 1))
}

expect "vardomex-cli --fo" "--formula"
expect "vardomex-cli --fo" "--format"
expect "vardomex-cli -f d" "decimal"
expect "vardomex-cli -c Len" "Length"
expect "vardomex-cli -c Volume" 'Volume\ and\ Capacity'
expect "vardomex-cli 1 Naut" 'Nautical\ mile'
expect 'vardomex-cli 1 "Naut' '"Nautical mile"'
expect "vardomex-cli 1 Micrometre" 'Micrometre\ \(micron\)'
expect "vardomex-cli 12 ft " "to"
expect "vardomex-cli 1 Mile Kilo" "Kilometre"
expect "vardomex-cli 1 NAUT" 'Nautical mile'  # ignoring case, as names are found: listed
expect "vardomex-cli 1 Baker" "Baker\\'s\\ dozen"
expect "vardomex-cli 1 'Baker" "'Baker'\\''s dozen'"

# Names that add nothing to the word are listed as they read; names that
# extend it are quoted as the word is, for bash to insert their common start.
expect_unit 'Nautical' 'Nautical\ mile' 'Nautical\ mile\ per\ gallon\ \(US\)'
expect_unit 'Nautical\ mile' 'Nautical mile' 'Nautical mile per gallon (US)'
expect_unit '"Nautical mile' 'Nautical mile' 'Nautical mile per gallon (US)'
expect "vardomex-cli 1 Mile" 'Mile (US survey)'
# Names with a "/" are not given to bash to quote (it would show only what
# follows the "/"): their common start opens a double quote instead.
expect_unit 'Point' '"Point (desktop, 1/72 inch)"' '"Point (TeX, 1/72.27 inch)"' '"Point (compass)"'
expect_unit 'Point\ \(' '"Point (desktop, 1/72 inch)"' '"Point (TeX, 1/72.27 inch)"' '"Point (compass)"'
expect_unit '"Point (' 'Point (desktop, 1/72 inch)' 'Point (TeX, 1/72.27 inch)' 'Point (compass)'

# A number is not taken for an option.
read -ra COMP_WORDS <<< "vardomex-cli -5"
COMP_WORDS[0]=$program
COMP_CWORD=1
_vardomex_cli
for reply in "${COMPREPLY[@]}"; do
  [[ $reply == -* ]] && { echo "FAIL: '-5' completed as an option: $reply"; failures=$((failures + 1)); }
done

# In an interactive bash: what bash inserts stays quoted, and its lists
# show the names as they read.
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
export TMUX_TMPDIR=$work
trap 'tmux -L completion kill-server 2> /dev/null; rm -rf "$work"' EXIT
tmux -L completion -f /dev/null new-session -d -x 120 -y 30 \
  "env -i HOME='$work' TERM=xterm INPUTRC=/dev/null PATH='$(dirname "$program")':/usr/bin:/bin bash --norc --noprofile -i"
keys() { tmux -L completion send-keys "$@"; }
# shows LINE: waits (at most about 5 s) until a line of the screen is LINE.
shows() {
  local i
  for ((i = 0; i < 100; i++)); do
    tmux -L completion capture-pane -p | sed 's/ *$//' | grep -qxF -- "$1" && return
    sleep 0.05
  done
  echo "FAIL: bash never showed the line [$1]"
  tmux -L completion capture-pane -p
  failures=$((failures + 1))
}
keys "PS1='$ '; source '$2'" Enter
keys "clear" Enter
shows '$'
keys "vardomex-cli 1 Naut" Tab
shows '$ vardomex-cli 1 Nautical\ mile'
keys Tab Tab
shows 'Nautical mile                  Nautical mile per gallon (US)'
keys "\\ p" Tab
shows '$ vardomex-cli 1 Nautical\ mile\ per\ gallon\ \(US\)'
keys C-u "vardomex-cli 1 Point" Tab
shows '$ vardomex-cli 1 "Point ('
keys Tab Tab
shows 'Point (TeX, 1/72.27 inch)   Point (compass)             Point (desktop, 1/72 inch)'
keys "c" Tab
shows '$ vardomex-cli 1 "Point (compass)"'
keys C-u "vardomex-cli 1 Bak" Tab
shows "\$ vardomex-cli 1 Baker\\'s\\ dozen"

[[ $failures -eq 0 ]] && echo "all completions offered"
exit $((failures > 0))
