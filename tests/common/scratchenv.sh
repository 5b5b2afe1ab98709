#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one test process in a scratch environment of its own, so that no test
# sees the machine's or another test's files: a fresh folder under $TMPDIR
# (or /tmp) holds the home, the XDG data, config, state, cache and runtime
# folders, the TMPDIR the test works in, and the system's data folders
# without a vardomex/ folder as XDG_DATA_DIRS, so that the tools a test starts
# (a window manager, a session bus) find their themes and services while an
# installed program's data files stay out of sight. The folder is removed when the
# test ends, or is ended by SIGINT, SIGTERM or SIGHUP; the test's status is
# kept. A test killed outright (ctest's time limit) leaves it behind.
#   scratchenv.sh COMMAND [ARGUMENT...]
umask 022
base=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$base/vardomex-test-XXXXXX") || {
  echo "scratchenv: cannot make a folder in $base" >&2
  exit 1
}
# Searchable by others: tests that run a program as another user reach
# their own folders inside.
chmod 0711 "$scratch"
mkdir "$scratch/home" "$scratch/data" "$scratch/share" "$scratch/config" "$scratch/state" \
  "$scratch/cache" "$scratch/runtime" "$scratch/tmp" || exit 1
chmod 0700 "$scratch/runtime"
chmod 0711 "$scratch/tmp"

# Each data folder is seen through a folder of links to its entries.
data_dirs=
n=0
saved_ifs=$IFS
IFS=:
for folder in ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}; do
  IFS=$saved_ifs
  case $folder in /*) ;; *) continue ;; esac
  n=$((n + 1))
  mkdir "$scratch/share/$n"
  ln -s "$folder"/* "$scratch/share/$n/" 2>/dev/null
  rm -f "$scratch/share/$n/vardomex" "$scratch/share/$n/*"
  data_dirs=$data_dirs${data_dirs:+:}$scratch/share/$n
done
IFS=$saved_ifs

HOME=$scratch/home
XDG_DATA_HOME=$scratch/data
XDG_DATA_DIRS=${data_dirs:-$scratch/share}
XDG_CONFIG_HOME=$scratch/config
XDG_STATE_HOME=$scratch/state
XDG_CACHE_HOME=$scratch/cache
XDG_RUNTIME_DIR=$scratch/runtime
TMPDIR=$scratch/tmp
export HOME XDG_DATA_HOME XDG_DATA_DIRS XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR

cleanup() {
  # A test may have taken rights away from its own files.
  rm -rf "$scratch" 2>/dev/null || { chmod -R u+rwx "$scratch" 2>/dev/null; rm -rf "$scratch"; }
}
# A signal to the whole group (Ctrl+C) ends the test too; the folder goes
# once it has ended.
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 129' HUP
"$@"
status=$?
cleanup
exit $status
