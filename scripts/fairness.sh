#!/usr/bin/env bash
# Simulates seasons of club evenings on the headless program with fair
# sit-outs off and on (bench/FairnessSimulation.cpp): 24 players on 5 courts
# and 30 on 6, 20 evenings of 4 rounds, 20 seeds. Prints the sit-outs per
# player over the season; the last line printed is one JSON object.
#   scripts/fairness.sh [--seeds N] [--evenings N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-fairness" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=ON >/dev/null
cmake --build "$root/build-fairness" -j2 --target kavaro_fairness >/dev/null
export LC_ALL=C.UTF-8
exec "$root/build-fairness/bench/kavaro_fairness" "$@"
