#!/usr/bin/env bash
# Starts the real program with a small team on a virtual display of its own
# (1024x768) under a real window manager (openbox), and lets
# dialogs_stay_above.py open its dialogs with X input one by one: each must
# belong to the window it was opened from and stay above the front page when
# the front page is clicked. On failure it also shows what the program
# printed.
# Usage: dialogs_stay_above.sh <program>
set -u
program=$1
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

# The driver needs python3-xlib, which a python3 of its own may lack.
python=
for p in python3 /usr/bin/python3; do
  "$p" -c 'import Xlib.ext.xtest' 2>/dev/null && { python=$p; break; }
done
[ -n "$python" ] || { echo "no python3 with python3-xlib"; exit 1; }

# The program keeps its files in its own folder when it may write there: a
# copy in the scratch folder reads the team below and writes nowhere else.
cp "$program" "$work/kavaro"
cd "$work"

# Four men and four women, as tk::writeTextLines writes a team file: 20
# lines a player, CR LF (the names are ASCII, the same in Windows-1252).
player() { # name gender
  printf '%s\r\n' "$1" 20 50 30 0 0 "$2" 0 1 3 2 4 1 3 0 0 999 999 999 0
}
{
  for name in Anders Bent Carsten Frederik; do player "$name" 1; done
  for name in Anne Birgitte Dorthe Helle; do player "$name" 2; done
} >"$work/Klub.lsf"
# The program opens the team of the last session at start.
printf 'Sidste holdfil:\r\n%s\r\n' "$work/Klub.lsf" >"$work/lastSession.ini"

. "$here/own_display.sh"
start_own_display 1024x768x24

# Openbox as a desktop has it: a click on a window focuses and raises it.
cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.txt" 2>&1 &
wm=$!
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 1 100); do wm_runs && break; sleep 0.05; done
wm_runs || { echo "openbox did not start:"; cat "$work/openbox.txt"; exit 1; }

export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
"$work/kavaro" >"$work/output.txt" 2>&1 &
pid=$!

"$python" "$here/dialogs_stay_above.py" "$pid"
status=$?
if [ $status -ne 0 ]; then
  kill -0 "$pid" 2>/dev/null || echo "the program has ended"
  echo "--- what it printed:"
  cat "$work/output.txt"
fi
exit $status
