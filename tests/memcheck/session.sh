#!/bin/bash
# SPDX-License-Identifier: MIT
# A headless session of the window program under valgrind memcheck: it loads
# the shipped catalogue, converts in every category, shows the Info window
# for several units, uses the Options dialog and the clipboard commands and
# writes a table; then the command-line program converts a batch and writes
# a table. Any memory error or definite or indirect leak fails.
#
#   session.sh BIN_DIR
#
# Memory only: valgrind computes long double with 64-bit precision, so the
# texts of the results are not checked here.
set -u
bin=${1:?usage: session.sh BIN_DIR}
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 77; }
folder=$(mktemp -d -t vardomex-memcheck-XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$folder"' EXIT
cp "$bin"/vardomex "$bin"/vardomex-cli "$bin"/vardomex.dat "$bin"/vardinfo.dat "$folder"/
cd "$folder" || exit 1
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect
          --show-leak-kinds=definite,indirect --track-fds=no)

categories=$(./vardomex-cli --list | wc -l)
[ "$categories" -gt 0 ] || { echo "no categories in the shipped catalogue"; exit 1; }
{
  echo "menu 150"
  for ((c = 0; c < categories; c++)); do
    echo "select 201 $c"
    echo "type 202 1994"
    echo "select 205 1"
    echo "select 203 1"
    echo "clear 202"
    echo "type 202 2000-1-1"
    echo "menu 145"
    echo "clear 202"
    echo "type 202 MCMXCIV"
  done
  echo "menu 150"
  echo "select 201 0"
  echo "paste 202 12.5e3"
  echo "menu 140"
  echo "menu 143"
  echo "menu 144"
  echo "menu 146"
  echo "click 123"
  echo "key enter"
  echo "menu 151"
  echo "type 130 1"
  echo "type 131 100"
  echo "type 132 0.5"
  echo "type 133 $folder/table.htm"
  echo "click 1"
  echo "menu 100"
  echo "key enter"
} > session.txt

status=0
VARDOMEX_PLATFORM=headless "${memcheck[@]}" ./vardomex < session.txt > window.out 2> window.err
rc=$?
if [ $rc -ne 0 ] || ! grep -q '^exit 0$' window.out; then
  echo "window session: status $rc"; tail -5 window.out; cat window.err; status=1
fi
[ -s table.htm ] || { echo "window session wrote no table"; status=1; }

printf '1\tMetre\tFoot\n2.5\tKilogram\tPound\n-40\tDegrees Celsius\tKelvin\nMCMXCIV\tRoman numeral\tArabic number\n2000-1-1\tGregorian date\tJulian calendar date\n1011\tBase 2 (binary)\tBase 4\n1\tno such unit\tFoot\n' > batch.txt
"${memcheck[@]}" ./vardomex-cli --formula < batch.txt > cli.out 2> cli.err
rc=$?
if [ $rc -eq 99 ] || grep -q '==[0-9]*==' cli.err; then echo "command-line batch: status $rc"; cat cli.err; status=1; fi
"${memcheck[@]}" ./vardomex-cli --table 1 10 0.25 -o cli-table.htm Metre Foot > /dev/null 2> table.err
rc=$?
if [ $rc -ne 0 ]; then echo "command-line table: status $rc"; cat table.err; status=1; fi

[ $status -eq 0 ] && echo "memcheck: no errors, no leaks ($categories categories)"
exit $status
