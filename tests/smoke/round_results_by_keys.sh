#!/usr/bin/env bash
# A round of 11 courts booked by keys alone in the real program under a
# window manager (openbox), on a 1024x768 screen and then on a full-HD one:
# a team of 48 (some names of 30 letters) opens at start with 11 courts set,
# every player is made active through the search box (Ctrl+F, a name's part,
# Enter), Ctrl+G draws a round, Ctrl+E opens its results and each court's
# sets are typed with Enter between them, the last Enter on "Gem". The team
# file must then count each of the 11 matches once, for all four (or two)
# players of it, and still so after Ctrl+Q, which writes the evening to the
# match list. On failure it shows what the program printed.
# Usage: round_results_by_keys.sh <program> [SCREEN...]   (1024x768 1920x1080)
set -u
program=$(realpath "$1")
shift
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(1024x768 1920x1080)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb= wm= pid=
stop_all() {
  for p in $pid $wm $xvfb; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  pid= wm= xvfb=
}
trap 'stop_all; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

. "$here/under_openbox.sh"
. "$here/own_display.sh"
command -v xdotool >/dev/null || { echo "xdotool is missing"; exit 1; }

fail() {
  echo "FAIL ($screen): $*"
  [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && echo "the program has ended"
  echo "--- what it printed:"
  cat "$work/output.txt" 2>/dev/null
  exit 1
}

# The program's window whose title matches, waited for (xdotool --sync),
# at most 15 seconds.
window_named() {
  timeout 15 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
# Waits until no window of the program's is titled so.
window_gone() {
  local _
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# 24 men and 24 women, numbered 00 to 47; every fourth of them has a name of
# 30 letters, the others a short one. " 07" finds player 07 alone.
players=()
for i in $(seq 0 47); do
  n=$(printf '%02d' "$i")
  if [ $((i % 4)) -eq 0 ]; then name="Søren Østergård Kjærbølling $n"; else name="Spiller $n"; fi
  players+=("$name:$((i < 24 ? 1 : 2))")
done

# Per player of the team file: name, then singles, doubles and mixes played
# (lines 10, 12 and 14 of each 20) and won (9, 11, 13).
counters() { # FILE
  iconv -f CP1252 -t UTF-8 "$1" | tr -d '\r' | awk '
    { l = (NR - 1) % 20 + 1; v[l] = $0 }
    l == 20 { print v[1] "\t" v[10] "\t" v[12] "\t" v[14] "\t" v[9] + v[11] + v[13] }'
}

# What Gem booked: each player played one match at most, and the singles,
# doubles and mixes played add up to 11 matches, and only players who played
# won anything.
check_booked() { # BEFORE AFTER
  paste "$1" "$2" | awk -F'\t' '
    $1 != $6 { print "the team changed: " $1 " / " $6; bad = 1; exit }
    {
      s = $7 - $2; d = $8 - $3; m = $9 - $4; w = $10 - $5
      if (s + d + m > 1 || s < 0 || d < 0 || m < 0) { print $1 " counted " s + d + m " matches"; bad = 1 }
      if (w != 0 && s + d + m == 0) { print $1 " won without playing"; bad = 1 }
      singles += s; doubles += d; mixes += m; won += w; played += s + d + m
    }
    END {
      if (bad) exit 1
      matches = singles / 2 + doubles / 4 + mixes / 4
      printf "%d singles, %d doubles, %d mixes booked for %d players\n", singles / 2, doubles / 4, mixes / 4, played
      if (matches != 11 || won == 0) exit 1
    }'
}

# Whether the evening in the recovery file has a published round: its courts
# are to be cleared before the next draw.
published() { # RECOVERY FILE
  [ -s "$1" ] && python3 -c 'import json, sys; sys.exit(0 if json.load(open(sys.argv[1]))["clearBeforeGeneration"] else 1)' "$1" 2>/dev/null
}

run_on() { # SCREEN
  screen=$1
  local dir="$work/$screen" front results
  mkdir -p "$dir"
  # The program keeps its files in its own folder when it may write there.
  cp "$program" "$dir/kavaro"
  cd "$dir" || exit 1
  work=$dir write_team "$dir/Klub.lsf" "${players[@]}" # and its lastSession.ini
  printf '%s\r\n' "Antal Baner" 11 "Random Value" 100 "Rank Type" 3 "Rank Bonus" 1 "Point for sejr" 3 \
    "Repeat Probability" 0 "Benyt foretrukken spiller" 1 "Benyt rank til at lave lige kampe" 1 >"$dir/Kavaro.ini"
  counters "$dir/Klub.lsf" >"$dir/before.txt"

  start_own_display "${screen}x24"
  start_openbox
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$dir/kavaro" >"$work/output.txt" 2>&1 &
  pid=$!

  front=$(window_named "Aktuelt holdnavn: Klub")
  [ -n "$front" ] || fail "the front page with the team never showed"
  xdotool windowactivate --sync "$front" 2>/dev/null
  # The start's last timers, then every player active by name.
  sleep 0.5
  xdotool key --clearmodifiers ctrl+f
  local i
  for i in $(seq 0 47); do
    xdotool type --delay 2 " $(printf '%02d' "$i")"
    xdotool key Return
  done
  # The round is drawn at once and published a second later: the recovery
  # file says when.
  xdotool key ctrl+g
  local _
  for _ in $(seq 1 100); do
    published "$dir/Genskab_Klub.json" && break
    sleep 0.1
  done
  published "$dir/Genskab_Klub.json" || fail "the drawn round was never published"
  xdotool key ctrl+e
  results=$(window_named "^Resultater for runden$")
  [ -n "$results" ] || fail "the round's results window never showed"
  local court
  for court in $(seq 1 11); do
    xdotool type --delay 2 "$((court % 2 ? 2 : 1))"
    xdotool key Return
    xdotool type --delay 2 "$((court % 2 ? 0 : 2))"
    xdotool key Return
  done
  xdotool key Return # on "Gem"
  window_gone "^Resultater for runden$" || fail "the results window is still open after the last Enter"

  for _ in $(seq 1 50); do
    counters "$dir/Klub.lsf" >"$dir/booked.txt"
    cmp -s "$dir/before.txt" "$dir/booked.txt" || break
    sleep 0.1
  done
  check_booked "$dir/before.txt" "$dir/booked.txt" >"$dir/check.txt" ||
    fail "the team file does not hold 11 matches booked once: $(cat "$dir/check.txt")"

  xdotool key ctrl+q
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program is still running after Ctrl+Q"
  wait "$pid" 2>/dev/null
  pid=
  counters "$dir/Klub.lsf" >"$dir/closed.txt"
  cmp -s "$dir/booked.txt" "$dir/closed.txt" || fail "closing changed the counters again"
  [ -s "$dir/Kampliste_Klub.txt" ] || fail "closing wrote no match list"
  echo "ok ($screen): 11 courts booked by keys, each match counted once: $(check_booked "$dir/before.txt" "$dir/closed.txt")"
  stop_all
  cd "$work" || exit 1
}

for screen in "${screens[@]}"; do
  run_on "$screen"
done
