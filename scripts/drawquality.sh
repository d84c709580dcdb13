#!/usr/bin/env bash
# The draw's yardstick, on the generator itself (bench/DrawQuality.cpp,
# bench/DrawSeasons.cpp):
# - one draw after a first round for every mix of men and women from four
#   times the courts to six more on 3, 4, 6, 8 and 11 courts: how often it
#   gives up while a round exists, how many rounds the completion made, and
#   how long a draw takes; one JSON line;
# - seasons of 20 evenings of 8 rounds for clubs of 24 players on 5 courts,
#   30 on 6 and 60 on 11 under four draws side by side (specified, random
#   courts of four, fair sit-outs, fair sit-outs with variety): partners and
#   opponents met again, sit-out spread, back-to-back sit-outs, rank gap,
#   share deviation, give-ups, time; one JSON line per club.
#   scripts/drawquality.sh [--short] [--draws N] [--seasons N] [--evenings N]
#                          [--rounds N] [--everyone] [--without-completion]
# --short (for CI): 10 draws per mix, 2 seasons of 5 evenings. The full form
# exits non-zero when a round existed but the draw gave up, or when the fair
# draw with variety misses a goal whose figures are stable (see README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-drawquality" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=ON >/dev/null
cmake --build "$root/build-drawquality" -j2 --target kavaro_drawquality >/dev/null
export LC_ALL=C.UTF-8
exec "$root/build-drawquality/bench/kavaro_drawquality" "$@"
