#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set up a Debian 12 machine for Vardomex, build it, and run it or its tests.
#
#   scripts/setup.sh run     install what is missing, build, start the program
#   scripts/setup.sh test    install what is missing, build, run every test
#   scripts/setup.sh build   install what is missing and build only
#   scripts/setup.sh deps    install what is missing only
#
# Package installs are idempotent: apt-get runs only for packages not yet
# installed, through sudo when not root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  # build
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libfltk1.3-dev
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # window tests under a virtual display
  xvfb xauth xdotool xclip x11-utils openbox wmctrl imagemagick libxfixes-dev libxtst-dev libxdamage-dev
  # vardomex-cli's prompt: line editing (loaded when the prompt starts), its terminal test
  libedit2 tmux
  # reference converters for tests and benchmarks, memory checks, timing
  units qalc valgrind hyperfine time
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [extra cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir"
}

jobs=$(nproc)
case "${1:-test}" in
  deps)  install_missing ;;
  build) install_missing; build build ;;
  run)
    install_missing; build build
    exec build/bin/vardomex ;;
  test)
    install_missing
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    # The same tests once more with AddressSanitizer and UBSan; any report fails.
    build build-asan -DVARDOMEX_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE nosan
    # Every fuzz target for a bounded time (clang, libFuzzer); a finding fails.
    BUILD_DIR=$here/build-fuzz bash tests/fuzz/run-fuzzers.sh 30 $(( jobs > 1 ? jobs / 2 : 1 ))
    ;;
  *) echo "usage: $0 run|test|build|deps" >&2; exit 2 ;;
esac
