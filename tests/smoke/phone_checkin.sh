#!/usr/bin/env bash
# Phones check in to the real program: it starts on a virtual display of its
# own (1024x768) under openbox with a team of eight; the switch "Spiller →
# Tjek ind med mobil" is turned on with the keyboard and the address copied
# with its button (Alt+K), as the organiser would. phone_checkin.py then
# opens the page in a phone-sized headless Chromium, checks in three
# players, reads them from the front page's active list (as the program
# keeps it in its recovery file after every event), generates a round
# (Ctrl+G) and waits for "Min bane" to show it. Then two phones of opposite
# sides of a court report and confirm its result, the team file counts the
# match once, and a third phone, of a player on another court, cannot
# report for it.
# Usage: phone_checkin.sh <program> [picture.png [result-picture.png]]
set -u
program=$1
picture=${2:-}
result_picture=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb= wm= pid=
cleanup() {
  for p in $pid $wm $xvfb; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

cp "$program" "$work/kavaro"
cd "$work"
. "$here/under_openbox.sh"
write_team "$work/Klub.lsf" Anders:1 Bent:1 Carsten:1 Frederik:1 Anne:2 Birgitte:2 Dorthe:2 'Æse Ørsted:2'
# Debian's Selenium.
use_python_with selenium
# A port of its own, free now.
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])')
printf 'MobilPort=%s\r\n' "$port" >"$work/KavaroEkstra.ini"

. "$here/own_display.sh"
start_own_display 1024x768x24
start_openbox

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
"$work/kavaro" >"$work/output.txt" 2>&1 &
pid=$!

"$python" "$here/phone_checkin.py" "$pid" "$work" "$picture" "$result_picture"
status=$?
if [ $status -ne 0 ]; then
  kill -0 "$pid" 2>/dev/null || echo "the program has ended"
  echo "--- what it printed:"
  cat "$work/output.txt"
fi
exit $status
