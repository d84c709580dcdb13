#!/usr/bin/env bash
# Phones check in to the real program: it starts on a virtual display of its
# own (1024x768) under openbox with a team of eight; the switch "Spiller →
# Tjek ind med mobil" is turned on with the keyboard and the address copied
# with its button (Alt+K), as the organiser would. phone_checkin.py then
# opens the page in a phone-sized headless Chromium, checks in three
# players, reads them from the front page's active list (as the program
# keeps it in its recovery file after every event), generates a round
# (Ctrl+G) and waits for "Min bane" to show it.
# Usage: phone_checkin.sh <program> [picture.png]
set -u
program=$1
picture=${2:-}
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

# Debian's Selenium, which a python3 of its own may lack.
python=
for p in python3 /usr/bin/python3; do
  "$p" -c 'import selenium' 2>/dev/null && { python=$p; break; }
done
[ -n "$python" ] || { echo "no python3 with python3-selenium"; exit 1; }

cp "$program" "$work/kavaro"
cd "$work"
player() { # name gender
  printf '%s\r\n' "$1" 20 50 30 0 0 "$2" 0 1 3 2 4 1 3 0 0 999 999 999 0
}
# Team files are Windows-1252.
{
  for name in Anders Bent Carsten Frederik; do player "$name" 1; done
  for name in Anne Birgitte Dorthe 'Æse Ørsted'; do player "$name" 2; done
} | iconv -f UTF-8 -t CP1252 >"$work/Klub.lsf"
printf 'Sidste holdfil:\r\n%s\r\n' "$work/Klub.lsf" >"$work/lastSession.ini"
# A port of its own, free now.
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])')
printf 'MobilPort=%s\r\n' "$port" >"$work/KavaroEkstra.ini"

. "$here/own_display.sh"
start_own_display 1024x768x24
openbox --sm-disable >"$work/openbox.txt" 2>&1 &
wm=$!
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 1 100); do wm_runs && break; sleep 0.05; done
wm_runs || { echo "openbox did not start:"; cat "$work/openbox.txt"; exit 1; }

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
"$work/kavaro" >"$work/output.txt" 2>&1 &
pid=$!

"$python" "$here/phone_checkin.py" "$pid" "$work" "$picture"
status=$?
if [ $status -ne 0 ]; then
  kill -0 "$pid" 2>/dev/null || echo "the program has ended"
  echo "--- what it printed:"
  cat "$work/output.txt"
fi
exit $status
