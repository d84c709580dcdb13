#!/usr/bin/env bash
# Starts the real program on a virtual display and waits for its front page
# to appear with the caption "Kavaro"; then closes it.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1" & pid=$!
  found=1
  for _ in $(seq 1 100); do
    for id in $(xwininfo -root -tree 2>/dev/null | awk '"'"'/ "Kavaro": \(/ {print $1}'"'"'); do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && found=0
    done
    [ $found -eq 0 ] && break
    sleep 0.1
  done
  [ $found -eq 0 ] && echo "front page \"Kavaro\" is shown" || echo "no window \"Kavaro\" appeared"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  exit $found
' _ "$program"
