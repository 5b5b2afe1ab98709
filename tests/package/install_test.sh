#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install_test.sh BUILD SYSTEM_INSTALL(ON|OFF) window|headless
# Installs the build into a scratch prefix (a per-user install into a
# scratch HOME's .local) and checks that
#  - the manifest lists exactly the files the install made, so removing
#    what it lists leaves only what the programs wrote for the user;
#  - both programs run from the prefix's bin folder as a normal user,
#    finding their data files in the prefix, with the settings in the
#    user's configuration folder;
#  - a per-user install's list of shipped files keeps another install's
#    programs off its copies;
#  - a window build has its desktop entry naming the installed program, its
#    icons, and for a system install its metainfo.
set -euo pipefail
build=$1 system=$2 kind=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
case $system in ON|on|1|TRUE|true) system=ON ;; *) system=OFF ;; esac

export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME
# Neither the machine's data folders nor the prefix's: the programs find
# their data from their own folder.
export XDG_DATA_DIRS=$scratch/none
if [ $system = ON ]; then prefix=$scratch/prefix; else prefix=$HOME/.local; fi
mkdir -p "$HOME"
cmake --install "$build" --prefix "$prefix" >/dev/null
manifest=$build/install_manifest.txt
sort "$manifest" > "$scratch/listed"
find "$prefix" \( -type f -o -type l \) | sort > "$scratch/found"
diff -u "$scratch/listed" "$scratch/found" || fail "the manifest and the installed files differ"

data=$prefix/share/vardomex
for f in vardomex.dat vardinfo.dat vardomex.hlp vardomex.sym; do
  [ -f "$data/$f" ] || fail "$f is not in $data"
done
for program in vardomex vardomex-cli; do
  [ -f "$prefix/bin/$program" ] && [ ! -L "$prefix/bin/$program" ] || fail "$program is not in $prefix/bin"
done
[ ! -e "$prefix/lib" ] || fail "the install made $prefix/lib"
[ -f "$prefix/share/bash-completion/completions/vardomex-cli" ] || fail "no completion script"
for page in vardomex vardomex-cli; do
  grep -q "^\.TH .*\"Vardomex [0-9][0-9.]*\"" "$prefix/share/man/man1/$page.1" || fail "$page.1 has no version"
done
if [ $system = ON ]; then
  [ ! -e "$data/shipped-files.txt" ] || fail "a system install lists its files as shipped"
else
  grep -q '^vardomex.dat [0-9]* [0-9]*$' "$data/shipped-files.txt" || fail "no list of shipped files"
fi

# As a normal user: root, whom permissions do not stop, runs them as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$scratch"
  chown 65534:65534 "$HOME"
fi
out=$("${as_user[@]}" "$prefix/bin/vardomex-cli" 1 Metre Foot)
[ "$out" = 3.280839895 ] || fail "vardomex-cli converted 1 Metre to Foot as '$out'"
out=$(printf 'select 205 1\ntype 202 3\nshow 204\n' | VARDOMEX_PLATFORM=headless "${as_user[@]}" "$prefix/bin/vardomex")
[[ $out == *'204 edit "0.003"'* ]] || fail "the headless window program printed: $out"
settings=$HOME/.config/vardomex/vardomex.ini
grep -q '^ToCursel=1' "$settings" || fail "no settings written to $settings"
paths=$("${as_user[@]}" "$prefix/bin/vardomex-cli" --paths)
[[ $paths == *"catalogue	$data/vardomex.dat"* && $paths == *"settings	$settings"* ]] ||
  fail "vardomex-cli --paths: $paths"

# Another install of another catalogue (500 m to the kilometre) passes over
# the per-user install's shipped copies in ~/.local/share/vardomex.
if [ $system = OFF ]; then
  other=$scratch/other
  mkdir -p "$other/bin" "$other/share/vardomex"
  cp "$prefix/bin/vardomex-cli" "$other/bin/"
  cp "$data"/vardinfo.dat "$data"/vardomex.sym "$other/share/vardomex/"
  printf 'CLength\\\r\n Metre\\ 1 1\r\n Kilometre\\ 0.002 2\r\nZ\r\n' > "$other/share/vardomex/vardomex.dat"
  chmod -R a+rX "$other"
  out=$("${as_user[@]}" "$other/bin/vardomex-cli" 3 Metre Kilometre)
  [ "$out" = 0.006 ] || fail "another install read the per-user install's catalogue: '$out'"
fi

if [ "$kind" = window ]; then
  entry=$prefix/share/applications/vardomex.desktop
  grep -qx "Exec=$prefix/bin/vardomex" "$entry" || fail "the desktop entry does not start $prefix/bin/vardomex"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
  fi
  for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/vardomex.png
    [ -f "$png" ] || fail "no ${size}x$size icon"
    # The PNG header's width and height.
    [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
      fail "the ${size}x$size icon has another size"
  done
  [ -f "$prefix/share/icons/hicolor/scalable/apps/vardomex.svg" ] || fail "no scalable icon"
  if [ $system = ON ]; then
    grep -q '<release version="[0-9]' "$prefix"/share/metainfo/*.metainfo.xml || fail "the metainfo has no release"
  else
    [ ! -e "$prefix/share/metainfo" ] || fail "a per-user install has a metainfo no software centre reads"
  fi
else
  [ ! -e "$prefix/share/applications" ] || fail "a program without a window has a desktop entry"
fi

# Removing what the manifest lists leaves folders and the user's settings.
xargs -d '\n' rm < "$manifest"
left=$(find "$HOME" "$prefix" ! -type d | sort -u)
[ "$left" = "$settings" ] || fail "left after removing the manifest's files: $left"
echo "install into $prefix: every file in the manifest, both programs run"
