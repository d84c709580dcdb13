# Sourced by the window tests: starts Xvfb at the size given ("1024x768x24")
# on a display of its own, sets DISPLAY and xvfb (its process). The server
# takes a free display and names it, so that tests run side by side never
# share one (xvfb-run -a could hand two the same). Needs $work.
start_own_display() {
  exec 3<>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
