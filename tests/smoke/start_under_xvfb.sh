#!/usr/bin/env bash
# Starts the real program on a virtual display and waits for its front page
# to appear with the caption "Kavaro"; then closes it. On failure it tells
# whether the program ended by itself (with its status) and what it printed.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1" >output.txt 2>&1 & pid=$!
  found=1
  for _ in $(seq 1 200); do
    for id in $(xwininfo -root -tree 2>/dev/null | awk '"'"'/ "Kavaro": \(/ {print $1}'"'"'); do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && found=0
    done
    [ $found -eq 0 ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if [ $found -eq 0 ]; then
    echo "front page \"Kavaro\" is shown"
  elif kill -0 $pid 2>/dev/null; then
    echo "no window \"Kavaro\" appeared within 20 s"
  else
    wait $pid; echo "the program ended by itself with status $? before its window appeared"
  fi
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  [ $found -eq 0 ] || { echo "--- what it printed:"; cat output.txt; }
  exit $found
' _ "$program"
