#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb_test.sh BUILD [JOBS]
# Builds the Debian package from a copy of the tree under BUILD/package
# (dpkg-buildpackage writes into the copy's parent folder), checks it with
# lintian (no error, no warning), unpacks it into a scratch root and runs
# both programs from there: data from the unpacked usr/share/vardomex,
# settings into a scratch XDG_CONFIG_HOME, nothing written into the root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc)}
version=$(sed -n 's/^project(Vardomex VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
work=$build/package
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/vardomex-$version"
# The tree as a fresh clone has it: no build folders, no repository.
tar -C "$here" --exclude='./build*' --exclude=./.git --exclude=./obj-* --exclude=./debian/.debhelper \
  --exclude=./tests/fuzz/corpus-run -cf - . |
  tar -C "$work/vardomex-$version" -xf -
echo "package: building vardomex $version (log: $work/build.log)"
if ! (cd "$work/vardomex-$version" &&
      DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1); then
  tail -40 "$work/build.log"
  fail "dpkg-buildpackage failed"
fi
deb=$work/vardomex_${version}-1_amd64.deb
[ -f "$deb" ] || fail "no $deb"

# Errors and warnings fail; what the overrides hide is justified in
# debian/vardomex.lintian-overrides.
lintian --fail-on error,warning "$deb" || fail "lintian"

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/vardomex usr/bin/vardomex-cli usr/lib/vardomex/vardomex usr/lib/vardomex/vardomex-cli \
         usr/share/vardomex/vardomex.dat usr/share/vardomex/vardinfo.dat usr/share/vardomex/vardomex.hlp \
         usr/share/vardomex/vardomex.sym usr/share/applications/vardomex.desktop \
         usr/share/icons/hicolor/scalable/apps/vardomex.svg usr/share/icons/hicolor/48x48/apps/vardomex.png \
         usr/share/man/man1/vardomex.1.gz usr/share/man/man1/vardomex-cli.1.gz \
         usr/share/bash-completion/completions/vardomex-cli usr/share/doc/vardomex/copyright; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
[ "$(readlink "$root/usr/bin/vardomex")" = ../lib/vardomex/vardomex ] || fail "the launcher does not link to the program"
grep -qx 'Exec=/usr/bin/vardomex' "$root/usr/share/applications/vardomex.desktop" || fail "the desktop entry's Exec"
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null || fail "no metainfo"
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's release"
# The C++ runtime is the system's, not linked in.
ldd "$root/usr/lib/vardomex/vardomex-cli" | grep -q 'libstdc++' || fail "vardomex-cli does not link libstdc++ dynamically"
# The copyright file carries the licence text of LICENSE.
diff <(sed -n '/^Permission/,$p' "$here/LICENSE") \
     <(sed -n '/^ Permission/,$p' "$root/usr/share/doc/vardomex/copyright" | sed 's/^ //; s/^\.$//') ||
  fail "the copyright file's licence differs from LICENSE"

# What the desktop and the manual readers check.
desktop-file-validate "$root/usr/share/applications/vardomex.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for page in vardomex vardomex-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" > "$work/$page.1"
  mandoc -T lint "$work/$page.1" || fail "mandoc on $page.1"
  grep -q "\"Vardomex $version\"" "$work/$page.1" || fail "$page.1 has not the version"
done

# Both programs from the unpacked root, as a user of a system install.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_DIRS=$root/usr/share
unset XDG_DATA_HOME
mkdir -p "$HOME"
chmod -R a-w "$root"  # a write into the install would fail (but not for root)
find "$root" -newer "$deb" > "$work/before"
paths=$("$root/usr/bin/vardomex-cli" --paths)
[[ $paths == *"catalogue	$root/usr/share/vardomex/vardomex.dat"* ]] || fail "vardomex-cli --paths: $paths"
[[ $paths == *"settings	$XDG_CONFIG_HOME/vardomex/vardomex.ini"* ]] || fail "vardomex-cli --paths: $paths"
out=$("$root/usr/bin/vardomex-cli" 12 Foot Metre)
[ "$out" = 3.6576 ] || fail "vardomex-cli 12 Foot Metre gave '$out'"
[ "$("$root/usr/bin/vardomex-cli" --version)" = "vardomex-cli $version" ] || fail "vardomex-cli --version"
out=$(printf 'select 205 1\ntype 202 3\nshow 204\n' | VARDOMEX_PLATFORM=headless "$root/usr/bin/vardomex")
[[ $out == *'204 edit "0.003"'* ]] || fail "the window program printed: $out"
grep -q '^ToCursel=1' "$XDG_CONFIG_HOME/vardomex/vardomex.ini" || fail "no settings in $XDG_CONFIG_HOME/vardomex"
find "$root" -newer "$deb" | cmp -s - "$work/before" || fail "the programs wrote into the unpacked root"
chmod -R u+w "$root"
echo "package: $deb built, lint-clean, and runs from the unpacked root"
