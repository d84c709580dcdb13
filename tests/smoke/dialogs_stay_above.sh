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

# The program keeps its files in its own folder when it may write there: a
# copy in the scratch folder reads the team below and writes nowhere else.
cp "$program" "$work/kavaro"
cd "$work"

# Four men and four women; the program opens them at start.
. "$here/under_openbox.sh"
write_team "$work/Klub.lsf" Anders:1 Bent:1 Carsten:1 Frederik:1 Anne:2 Birgitte:2 Dorthe:2 Helle:2
# The driver needs python3-xlib.
use_python_with Xlib.ext.xtest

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
start_openbox "$work/rc.xml"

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
