# Sourced by the window tests: starts Xvfb at the size given ("1024x768x24")
# on a display of its own, sets DISPLAY and xvfb (its process). The server
# takes a free display and names it, so that tests run side by side never
# share one (xvfb-run -a could hand two the same). Two servers looking for a
# free display at the same moment were seen to leave one display answering
# for the other: the servers of the tests start one at a time (a lock), and
# one that names its display and does not answer there is replaced. The
# server never resets: a reset, when the probe below or a short-lived tool
# was its last client, turns away whoever connects during it. Needs $work.
start_own_display() {
  local attempt _
  exec 4>"${TMPDIR:-/tmp}/kavaro-own-display.lock"
  flock 4
  for attempt in 1 2 3; do
    : >"$work/display"
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset >/dev/null 2>&1 4>&- &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(head -n1 "$work/display")"
      for _ in $(seq 1 50); do
        xprop -root >/dev/null 2>&1 && { exec 4>&-; return; }
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
      done
    fi
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  done
  exec 4>&-
  echo "Xvfb did not start"
  exit 1
}
