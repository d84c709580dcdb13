#!/usr/bin/env bash
# Starts the real program on a virtual display and waits for its front page
# to appear with the caption "Kavaro"; then closes the front page as a window
# manager's close button does and waits for the program to end by itself with
# status 0. On failure it tells how the program ended and what it printed.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

. "$here/own_display.sh"
start_own_display 1600x1000x24

bash -c '
  "$1" >output.txt 2>&1 & pid=$!
  # The front page: a viewable window "Kavaro" seen on three polls in a
  # row. A window of that name shown only for a moment while the program
  # starts (a screen whose caption is not set yet) is passed over.
  found=1; seen=""; times=0
  for _ in $(seq 1 200); do
    now=""
    for id in $(xwininfo -root -tree 2>/dev/null | awk '"'"'/ "Kavaro": \(/ {print $1}'"'"'); do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && now=$id
    done
    if [ -n "$now" ] && [ "$now" = "$seen" ]; then times=$((times + 1)); else seen=$now; times=1; fi
    [ -n "$now" ] && [ $times -ge 3 ] && { found=0; front=$now; break; }
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [ $found -eq 0 ]; then
    echo "front page \"Kavaro\" is shown"
    "$2" "$front"
    for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
      echo "the program still runs 5 s after its front page was closed"; found=1
    else
      wait $pid; status=$?
      [ $status -eq 0 ] && echo "closing the front page ended the program" \
        || { echo "the program ended with status $status after its front page was closed"; found=1; }
    fi
  elif kill -0 $pid 2>/dev/null; then
    echo "no window \"Kavaro\" appeared within 20 s"
  else
    wait $pid; echo "the program ended by itself with status $? before its window appeared"
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  [ $found -eq 0 ] || { echo "--- what it printed:"; cat output.txt; }
  exit $found
' _ "$program" "$here/close_window.py"
