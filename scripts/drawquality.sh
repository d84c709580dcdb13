#!/usr/bin/env bash
# One draw after a first round, on the generator itself, for every mix of
# men and women from four times the courts to six more on 3, 4, 6, 8 and 11
# courts (bench/DrawQuality.cpp): how often it gives up while a round
# exists, how many rounds the completion made, and how long a draw takes.
# The last line printed is one JSON object.
#   scripts/drawquality.sh [--short] [--draws N] [--without-completion]
# --short draws 10 times per mix instead of 100 (for CI).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
args=()
for a in "$@"; do
  if [[ $a == --short ]]; then args+=(--draws 10); else args+=("$a"); fi
done
cmake -S "$root" -B "$root/build-drawquality" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=ON >/dev/null
cmake --build "$root/build-drawquality" -j2 --target kavaro_drawquality >/dev/null
export LC_ALL=C.UTF-8
exec "$root/build-drawquality/bench/kavaro_drawquality" "${args[@]}"
