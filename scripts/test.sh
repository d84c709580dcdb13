#!/usr/bin/env bash
# Installs what is missing, builds Kavaro and runs every test: once in a
# normal build (with the start-up check under Xvfb and the benchmarks built),
# once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build_and_test() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j2
  ctest --test-dir "$dir" --output-on-failure -j2
}

build_and_test "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVARO_WERROR=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKAVARO_SANITIZE=ON -DKAVARO_WERROR=ON
