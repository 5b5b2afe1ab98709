#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install_test.sh BUILD SYSTEM_INSTALL(ON|OFF) window|headless
# Installs the build into a scratch prefix and checks that
#  - the manifest lists exactly the files (and links) the install made, so
#    removing what it lists leaves nothing behind;
#  - the launchers run both programs, finding their data files;
#  - a window build has its desktop entry naming the installed launcher,
#    its icons and its metainfo.
set -euo pipefail
build=$1 system=$2 kind=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
manifest=$build/install_manifest.txt
sort "$manifest" > "$scratch/listed"
find "$prefix" \( -type f -o -type l \) | sort > "$scratch/found"
diff -u "$scratch/listed" "$scratch/found" || fail "the manifest and the installed files differ"

case $system in
  ON|on|1|TRUE|true) data=$prefix/share/vardomex ;;
  *) data=$prefix/lib/vardomex ;;
esac
for f in vardomex.dat vardinfo.dat vardomex.hlp vardomex.sym; do
  [ -f "$data/$f" ] || fail "$f is not in $data"
done
[ -f "$prefix/share/bash-completion/completions/vardomex-cli" ] || fail "no completion script"
for page in vardomex vardomex-cli; do
  grep -q "^\.TH .*\"Vardomex [0-9][0-9.]*\"" "$prefix/share/man/man1/$page.1" || fail "$page.1 has no version"
done

# The launchers are links to the programs; settings and user data go to
# scratch folders, data files not beside the programs are found in the
# prefix's data folder.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_DATA_DIRS=$prefix/share
[ -L "$prefix/bin/vardomex-cli" ] && [ -L "$prefix/bin/vardomex" ] || fail "the launchers are not links"
out=$("$prefix/bin/vardomex-cli" 1 Metre Foot)
[ "$out" = 3.280839895 ] || fail "vardomex-cli converted 1 Metre to Foot as '$out'"
out=$(printf 'select 205 1\ntype 202 3\nshow 204\n' | VARDOMEX_PLATFORM=headless "$prefix/bin/vardomex")
[[ $out == *'204 edit "0.003"'* ]] || fail "the headless window program printed: $out"
# The settings file of a system install is the user's; a per-user install
# keeps it beside the program.
case $system in
  ON|on|1|TRUE|true) settings=$XDG_CONFIG_HOME/vardomex/vardomex.ini ;;
  *) settings=$prefix/lib/vardomex/vardomex.ini ;;
esac
grep -q '^ToCursel=1' "$settings" || fail "no settings written to $settings"
rm -f "$prefix/lib/vardomex/vardomex.ini"

if [ "$kind" = window ]; then
  entry=$prefix/share/applications/vardomex.desktop
  grep -qx "Exec=$prefix/bin/vardomex" "$entry" || fail "the desktop entry does not start $prefix/bin/vardomex"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
  fi
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/vardomex.png" ] || fail "no ${size}x$size icon"
  done
  [ -f "$prefix/share/icons/hicolor/scalable/apps/vardomex.svg" ] || fail "no scalable icon"
  grep -q '<release version="[0-9]' "$prefix"/share/metainfo/*.metainfo.xml || fail "the metainfo has no release"
else
  [ ! -e "$prefix/share/applications" ] || fail "a program without a window has a desktop entry"
fi

# Removing what the manifest lists leaves folders only.
xargs -d '\n' rm < "$manifest"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after removing the manifest's files: $left"
echo "install into $prefix: every file in the manifest, both programs run"
