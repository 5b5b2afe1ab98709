#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set up a Debian 12 or 13 machine for Vardomex, build it, and run it or
# its tests.
#
#   scripts/setup.sh run     install what building and running needs, build
#                            the programs only, start the program
#   scripts/setup.sh build   the same without starting it
#   scripts/setup.sh test    install everything the tests need too, build,
#                            run every test, build and check the .deb
#   scripts/setup.sh deps    install every package only
#
# Package installs are idempotent: apt-get runs only for packages not yet
# installed, through sudo when not root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# Building and running the programs (vardomex-cli loads libedit for its
# prompt; rsvg-convert draws the icons from their SVG; the window is Qt's,
# FLTK's the second backend).
run_packages=(
  build-essential cmake ninja-build
  qt6-base-dev libxcb1-dev libfltk1.3-dev libedit2 librsvg2-bin
)
test_packages=(
  # unit tests and benchmarks, the generator check of the data files
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pint
  # sanitizers and fuzzing
  clang libclang-rt-dev
  # window tests under a virtual display
  xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox wmctrl imagemagick libxfixes-dev libxtst-dev libxdamage-dev icewm
  # the Qt window on Wayland, and read through the accessibility bus
  qt6-wayland weston at-spi2-core python3-pyatspi dbus
  # vardomex-cli's prompt under a terminal, and libedit's header, against
  # which the types of the routines it opens at run time are checked
  tmux libedit-dev
  # reference converters for tests and benchmarks, memory checks, timing
  units qalc valgrind hyperfine time bc
  # the Debian package: building, lintian, and the checks of its files
  debhelper dpkg-dev fakeroot devscripts lintian appstream appstream-compose desktop-file-utils mandoc
)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  # sudo drops the caller's variables, so the front end is set behind it.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [extra cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir"
}

# The programs alone: no tests, no benchmarks.
build_programs() {
  build build -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
}

jobs=$(nproc)
case "${1:-test}" in
  deps)  install_missing "${run_packages[@]}" "${test_packages[@]}" ;;
  build) install_missing "${run_packages[@]}"; build_programs ;;
  run)
    install_missing "${run_packages[@]}"; build_programs
    exec build/bin/vardomex ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    # The test builds treat any compiler warning as an error, so none creeps
    # in; a user's build (run, build) and the package's keep warnings as
    # warnings, so a newer compiler cannot break them.
    strict=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    build build -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=OFF "$strict"
    ctest --test-dir build --output-on-failure -j "$jobs"
    # The same tests once more with AddressSanitizer and UBSan; any report fails.
    build build-asan -DVARDOMEX_SANITIZE=ON "$strict"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE nosan
    # Every fuzz target for a bounded time (clang, libFuzzer); a finding fails.
    BUILD_DIR=$here/build-fuzz bash tests/fuzz/run-fuzzers.sh 30 $(( jobs > 1 ? jobs / 2 : 1 ))
    # Without the window backend the programs still build, install and run.
    build build-headless "$strict" -DVARDOMEX_WITH_FLTK=OFF -DVARDOMEX_WITH_QT=OFF -DBUILD_TESTING=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    bash tests/package/install_test.sh build-headless OFF headless
    # The Debian source package from a copy of the tree, the binary package
    # from it, both linted, the .deb unpacked and its autopkgtest run there.
    bash tests/package/deb_test.sh build "$jobs"
    ;;
  *) echo "usage: $0 run|build|test|deps" >&2; exit 2 ;;
esac
