#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb_test.sh BUILD [JOBS]
# Builds the Debian source package from a copy of the tree under
# BUILD/package/src (as `dpkg-buildpackage -S` does from the repository),
# then the binary package from that .dsc, checks both with lintian (no
# error, no warning), unpacks the .deb into a scratch root and runs the
# autopkgtest's checks of both programs on it (debian/tests/programs ROOT):
# data from the unpacked usr/share/vardomex, settings into a scratch home,
# nothing written into the root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc)}
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
work=$build/package
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
src=$work/src/vardomex-$version
mkdir -p "$src"
# The tree as a clone with its uncommitted changes has it: no build
# folders, no repository; a stray build folder shows that the source
# package leaves such folders out.
tar -C "$here" --exclude='./build*' --exclude=./.git --exclude=./obj-* --exclude=./debian/.debhelper \
  --exclude=./tests/fuzz/corpus-run -cf - . |
  tar -C "$src" -xf -
mkdir -p "$src/build-stray" && touch "$src/build-stray/CMakeCache.txt"

echo "package: building the source package of vardomex $version (log: $work/source.log)"
(cd "$src" && dpkg-buildpackage -S -us -uc >"$work/source.log" 2>&1) || { tail -40 "$work/source.log"; fail "dpkg-buildpackage -S"; }
dsc=$work/src/vardomex_$version.dsc
[ -f "$dsc" ] || fail "no $dsc"
# Every file of the tree but the stray build folder and the version
# control files, nothing else.
diff -u <(cd "$src" && find . \( -type f -o -type l \) ! -path './build-stray/*' ! -path ./debian/files ! -name .gitignore \
            ! -name .gitattributes | sed 's|^\./||' | sort) \
        <(tar -tf "$work/src/vardomex_$version.tar.xz" | grep -v '/$' | sed 's|^[^/]*/||' | sort) ||
  fail "the source package's files differ from the tree's"
# Errors and warnings fail, and there are no overrides; the tags of every
# level are shown (Debian 13's lintian may know more than Debian 12's).
lint() { lintian --fail-on error,warning --display-info --display-experimental --pedantic "$1"; }
lint "$dsc" || fail "lintian on the source package"

echo "package: building the binary package from $(basename "$dsc") (log: $work/build.log)"
dpkg-source -x "$dsc" "$work/vardomex-$version" >/dev/null
if ! (cd "$work/vardomex-$version" &&
      DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1); then
  tail -40 "$work/build.log"
  fail "dpkg-buildpackage -b failed"
fi
deb=$work/vardomex_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
[ -f "$deb" ] || fail "no $deb"
lint "$deb" || fail "lintian on the binary package"

root=$work/root
dpkg -x "$deb" "$root"
for f in usr/bin/vardomex usr/bin/vardomex-cli \
         usr/share/vardomex/vardomex.dat usr/share/vardomex/vardinfo.dat usr/share/vardomex/vardomex.hlp \
         usr/share/vardomex/vardomex.sym usr/share/applications/vardomex.desktop \
         usr/share/icons/hicolor/scalable/apps/vardomex.svg usr/share/icons/hicolor/48x48/apps/vardomex.png \
         usr/share/man/man1/vardomex.1.gz usr/share/man/man1/vardomex-cli.1.gz \
         usr/share/bash-completion/completions/vardomex-cli usr/share/doc/vardomex/copyright \
         usr/share/doc/vardomex/changelog.gz usr/share/doc/vardomex/README.md.gz usr/share/doc/vardomex/NEWS.gz; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
[ ! -e "$root/usr/lib" ] || fail "the package has a usr/lib"
[ ! -e "$root/usr/share/vardomex/shipped-files.txt" ] || fail "the package lists its files as a per-user install's"
grep -qx 'Exec=/usr/bin/vardomex' "$root/usr/share/applications/vardomex.desktop" || fail "the desktop entry's Exec"
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null || fail "no metainfo"
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's release"
# The C++ runtime is the system's, not linked in; libedit is recommended.
ldd "$root/usr/bin/vardomex-cli" | grep -q 'libstdc++' || fail "vardomex-cli does not link libstdc++ dynamically"
dpkg-deb -f "$deb" Recommends | grep -qw libedit2 || fail "libedit2 is not recommended"
! dpkg-deb -f "$deb" Depends | grep -qw libedit2 || fail "libedit2 is a dependency"
# The copyright file carries the licence text of LICENSE.
diff <(sed -n '/^Permission/,$p' "$here/LICENSE") \
     <(sed -n '/^ Permission/,$p' "$root/usr/share/doc/vardomex/copyright" | sed 's/^ //; s/^\.$//') ||
  fail "the copyright file's licence differs from LICENSE"

# What the desktop and the manual readers check.
desktop-file-validate "$root/usr/share/applications/vardomex.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# A software centre's listing made from the package finds the icons.
appstreamcli compose --origin=vardomex --result-root="$work/listing" "$root" >"$work/listing.log" 2>&1 ||
  { cat "$work/listing.log"; fail "appstreamcli compose"; }
for size in 64 128; do
  [ -f "$work/listing/usr/share/swcatalog/icons/vardomex/${size}x$size/org.vardomex.vardomex.png" ] ||
    { cat "$work/listing.log"; fail "the listing has no ${size}x$size icon"; }
done
for page in vardomex vardomex-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" > "$work/$page.1"
  mandoc -T lint "$work/$page.1" || fail "mandoc on $page.1"
  grep -q "\"Vardomex $version\"" "$work/$page.1" || fail "$page.1 has not the version"
done

# The autopkgtest's checks on the unpacked root, which they must not write.
chmod -R a-w "$root"  # a write into the install would fail (but not for root)
find "$root" -newer "$deb" > "$work/before"
bash "$work/vardomex-$version/debian/tests/programs" "$root" || fail "debian/tests/programs on the unpacked root"
find "$root" -newer "$deb" | cmp -s - "$work/before" || fail "the programs wrote into the unpacked root"
chmod -R u+w "$root"
# The unpacked window program with each window backend, on a virtual X
# display, until its main window is drawn; with a home and a runtime folder
# (mode 0700, as a desktop session has) of its own, so that Qt neither
# complains of a missing one nor makes one in /tmp.
if command -v xvfb-run >/dev/null; then
  for backend in qt fltk; do
    mkdir -m 0700 "$work/runtime-$backend"
    (cd "$work" && env HOME="$work/home-$backend" XDG_RUNTIME_DIR="$work/runtime-$backend" VARDOMEX_PLATFORM=$backend \
      VARDOMEX_EXIT_ON_FIRST_DRAW=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$root/usr/bin/vardomex" </dev/null) ||
      fail "the unpacked window program did not draw its window with the $backend backend"
  done
else
  echo "package: the window program not started (xvfb-run is missing)"
fi
echo "package: $(basename "$dsc") and $(basename "$deb") built, lint-clean, and run from the unpacked root"
