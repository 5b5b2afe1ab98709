#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of vardomex-cli against the program and its shipped
# data: each row is a command line being completed and a reply it must hold.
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
# refuse "WORDS..." REPLY: the completion must not offer REPLY.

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
expect "vardomex-cli 1 NAUT" 'Nautical\ mile'  # ignoring case, as names are found
expect "vardomex-cli 1 Baker" "Baker\\'s\\ dozen"
expect "vardomex-cli 1 'Baker" "'Baker'\\''s dozen'"

# A number is not taken for an option.
read -ra COMP_WORDS <<< "vardomex-cli -5"
COMP_WORDS[0]=$program
COMP_CWORD=1
_vardomex_cli
for reply in "${COMPREPLY[@]}"; do
  [[ $reply == -* ]] && { echo "FAIL: '-5' completed as an option: $reply"; failures=$((failures + 1)); }
done

[[ $failures -eq 0 ]] && echo "all completions offered"
exit $((failures > 0))
