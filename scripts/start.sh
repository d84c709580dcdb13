#!/usr/bin/env bash
# Installs what is missing, builds Kavaro and starts it. Without a display
# (a bare server), the program is started on a virtual one (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=OFF >/dev/null
cmake --build "$root/build" -j2 --target kavaro
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/kavaro"
else
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build/kavaro"
fi
