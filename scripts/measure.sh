#!/usr/bin/env bash
# Measures the real program (Release build) on a virtual display (Xvfb)
# beside a minimal Qt window: time from process start until the front page
# shows the team's caption, with a team of 255 players reopened from
# lastSession.ini; peak resident memory; CPU used over idle seconds after.
# Medians over several runs; the last line printed is one JSON object.
#   scripts/measure.sh              (RUNS=5 IDLE_SECONDS=60 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=OFF >/dev/null
cmake --build "$root/build" -j2 --target kavaro kavaro_minimal_window
export LC_ALL=C.UTF-8
# Debian's own Python: the X library comes as its package.
exec xvfb-run -a -s "-screen 0 1600x1000x24" /usr/bin/python3 "$root/scripts/measure.py" \
  "$root/build/kavaro" "$root/build/kavaro_minimal_window"
