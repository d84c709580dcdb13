#!/usr/bin/env bash
# Writes a picture of Kavaro's front page: the program runs on a virtual
# display (Xvfb) with a demo team it makes in a temporary folder, generates a
# round, and the page is saved as a PNG; then the court board is opened and
# saved at 1920 x 1080 as BOARD.png, the front page at 1024 x 768 as
# SMALL.png and the printed round's A4 page as PRINT.png (banetavle.png,
# kavaro-1024x768.png and udskrift.png beside OUT.png unless named).
# The board while phones can check in goes to PHONES.png
# (banetavle-tjekind.png unless named), the round's results window to
# RESULTS.png (resultater.png unless named).
#   scripts/screenshot.sh OUT.png [BOARD.png [SMALL.png [PRINT.png [PHONES.png [RESULTS.png]]]]]
set -euo pipefail
out=${1:?usage: scripts/screenshot.sh OUT.png [BOARD.png [SMALL.png [PRINT.png [PHONES.png [RESULTS.png]]]]]}
board=${2:-$(dirname "$out")/banetavle.png}
small=${3:-$(dirname "$out")/kavaro-1024x768.png}
print=${4:-$(dirname "$out")/udskrift.png}
phones=${5:-$(dirname "$out")/banetavle-tjekind.png}
results=${6:-$(dirname "$out")/resultater.png}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DKAVARO_TESTS=OFF -DKAVARO_BENCH=OFF >/dev/null
cmake --build "$root/build" -j2 --target kavaro_screenshot
xvfb-run -a -s "-screen 0 1600x1000x24" "$root/build/kavaro_screenshot" "$(realpath -m "$out")" "$(realpath -m "$board")" \
  "$(realpath -m "$small")" "$(realpath -m "$print")" "$(realpath -m "$phones")" "$(realpath -m "$results")"
echo "wrote $out, $board, $small, $print, $phones and $results"
